/*
 * Builds the three-page installation wizard and reads its answers back. The options page records
 * the kind of installation when Next is pressed and can open the distribution's network tips; the
 * data page lists the surveys in index order, all selected at first, and on Next checks the folder
 * and collects the selected surveys; the last page only shows text. CInstallOptions owns the
 * wizard and its pages, and its Run reads the pages' answers only after the wizard was accepted.
 */
#include "installer/ui/InstallOptions.h"

#include "installer/Installation.h"

#include "common/PathName.h"
#include "common/ShellOpener.h"
#include "common/UserNotifier.h"
#include "common/ui/FolderBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The folder name under the home folder that the data page offers at first and uses in its
// full-path example.
const char kDefaultFolderName[] = "kelvo";

// Plain text, so nothing in the text is taken as markup, and wrapped to the width the layout
// gives.
QLabel *WrappedLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The wizard's pages go only forwards: each page but the last is a commit page, which leaves
// Back disabled on the page after it, and its commit button reads like Next.
void MakeForwardOnly(QWizardPage *page)
{
    // Applied to the options and data pages only; the last page keeps Finish.
    page->setCommitPage(true);
    page->setButtonText(QWizard::CommitButton, QStringLiteral("&Next >"));
}

} // namespace

COptionsPage::COptionsPage(const QString &sourceFolder, IShellOpener &opener,
                           IUserNotifier &notifier, QWidget *parent)
    : QWizardPage(parent), m_sourceFolder(sourceFolder), m_opener(opener), m_notifier(notifier)
{
    setObjectName(QStringLiteral("optionsPage"));
    setWindowTitle(QStringLiteral("Software & Data Installation Utility"));
    MakeForwardOnly(this);

    auto *welcome = new QLabel(QStringLiteral("Welcome to Corvane Installation Utility"));
    welcome->setAlignment(Qt::AlignCenter);
    QFont bold = welcome->font();
    bold.setBold(true);
    welcome->setFont(bold);

    // Alt+N is the wizard's Next and Alt+T the tips below.
    m_typical = new QRadioButton(QStringLiteral("T&ypical Install:"));
    m_typical->setObjectName(QStringLiteral("typicalInstallRadio"));
    // The three radio buttons share one group box as parent and so exclude each other; Typical is
    // chosen at first.
    m_typical->setChecked(true);
    m_network = new QRadioButton(QStringLiteral("&Full Install to Network:"));
    m_network->setObjectName(QStringLiteral("networkInstallRadio"));
    auto *client = new QRadioButton(QStringLiteral("&Client Install:"));
    client->setObjectName(QStringLiteral("clientInstallRadio"));

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *group = new QGroupBox(QStringLiteral("Please select your installation option"));
    // Rows: 0 typical, 1 a separator across both columns, 2 the advanced heading, 3 network, 4
    // client; descriptions sit in column 1.
    auto *grid = new QGridLayout(group);
    grid->addWidget(m_typical, 0, 0, Qt::AlignTop);
    grid->addWidget(WrappedLabel(QStringLiteral("Installs Corvane on this computer\n"
                                                "(Recommended for most users).")),
                    0, 1);
    grid->addWidget(line, 1, 0, 1, 2);
    grid->addWidget(WrappedLabel(QStringLiteral("ADVANCED/NETWORK OPTIONS")), 2, 0, 1, 2);
    grid->addWidget(m_network, 3, 0, Qt::AlignTop);
    grid->addWidget(
        WrappedLabel(QStringLiteral("Installs Corvane on a specified folder on a network.")), 3, 1);
    grid->addWidget(client, 4, 0, Qt::AlignTop);
    grid->addWidget(WrappedLabel(QStringLiteral(
                        "Provides desktop shortcuts and support files to allow this computer to "
                        "run Corvane already installed on a network.")),
                    4, 1);
    // Only the description column stretches, so the wrapped texts take the width left by the
    // buttons.
    grid->setColumnStretch(1, 1);

    auto *tips = new QPushButton(QStringLiteral("Network Installation &Tips"));
    tips->setObjectName(QStringLiteral("networkTipsButton"));
    // The tips open from the page itself, without leaving the wizard.
    connect(tips, &QPushButton::clicked, this, &COptionsPage::ShowNetworkTips);
    auto *tipsRow = new QHBoxLayout;
    tipsRow->addStretch();
    tipsRow->addWidget(tips);
    tipsRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(welcome);
    layout->addWidget(group);
    layout->addLayout(tipsRow);
    layout->addStretch();
    layout->addWidget(WrappedLabel(QStringLiteral("Please click Next to continue with the installation.")));
}

void COptionsPage::ShowNetworkTips()
{
    const QString tips =
        ResolvePathCase(WithTrailingSeparator(m_sourceFolder) + QLatin1String(kNetworkTipsFile));
    // A missing tips file, or a path that is not a regular file, is told with the file's name and
    // folder, and nothing is opened.
    if (!QFileInfo(tips).isFile()) {
        // The folder stands on a line of its own, so that a message box does not break it at
        // a "/".
        m_notifier.ShowMessage(QStringLiteral("This distribution has no network installation tips: "
                                              "there is no %1 in the distribution folder\n%2")
                                   .arg(QLatin1String(kNetworkTipsFile), ShownFolder(m_sourceFolder)));
        return;
    }
    // A refusal known at once is told here with the same text that main shows for a refusal
    // reported later.
    if (!m_opener.OpenUrl(QUrl::fromLocalFile(tips)))
        m_notifier.ShowMessage(TipsNotOpenedMessage(tips));
}

// Static so that the desktop opener's late failure handler in main can build the same message
// without a page.
QString COptionsPage::TipsNotOpenedMessage(const QString &path)
{
    return NoProgramOpensMessage(path, QStringLiteral("the network installation tips"))
           + QStringLiteral("\nOpen the file with a web browser to read them.");
}

bool COptionsPage::validatePage()
{
    // The client button is not kept: it counts as chosen when neither of the other two is checked.
    // The page never holds the wizard back.
    m_option = m_typical->isChecked() ? KInstallTypical
             : m_network->isChecked() ? KInstallNetwork
                                      : KInstallClient;
    return true;
}

// The survey index is held by reference, so it must outlive the page; the data page's row i stands
// for entry i of this index.
CDataPage::CDataPage(const CSurveyRecordArray &surveyIndex, CFolderBrowser &folderBrowser,
                     IUserNotifier &notifier, QWidget *parent)
    : QWizardPage(parent), m_surveyIndex(surveyIndex), m_folderBrowser(folderBrowser),
      m_notifier(notifier)
{
    setObjectName(QStringLiteral("dataPage"));
    setWindowTitle(QStringLiteral("Data Installation"));
    MakeForwardOnly(this);

    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("surveyList"));
    m_list->setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Survey"), QStringLiteral("File")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    // A click toggles its row alone, so that a choice of several surveys is never lost to a
    // click that meant to add one.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->header()->setSectionsMovable(false);
    // The descriptions take the room the window gives; type and file take what they need.
    m_list->header()->setStretchLastSection(false);
    // Type and file fit their contents and the description stretches; with the last-section
    // stretch off the file column is not widened.
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // At least about 62 average characters wide, so that all three columns can show.
    m_list->setMinimumWidth(62 * m_list->fontMetrics().averageCharWidth());

    auto *selectAll = new QPushButton(QStringLiteral("&Select All"));
    selectAll->setObjectName(QStringLiteral("selectAllButton"));
    // Select All and Clear All act on the list's own selection, which is what validatePage reads.
    connect(selectAll, &QPushButton::clicked, m_list, &QTreeWidget::selectAll);
    auto *clearAll = new QPushButton(QStringLiteral("&Clear All"));
    clearAll->setObjectName(QStringLiteral("clearAllButton"));
    connect(clearAll, &QPushButton::clicked, m_list, &QTreeWidget::clearSelection);

    auto *surveys = new QGroupBox(QStringLiteral("Please select the data files to install"));
    auto *surveysLayout = new QVBoxLayout(surveys);
    surveysLayout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(selectAll);
    buttons->addWidget(clearAll);
    buttons->addStretch();
    surveysLayout->addLayout(buttons);

    // The field starts as the default folder under the user's home folder.
    m_folder = new QLineEdit(QDir::homePath() + kPathSeparator + QLatin1String(kDefaultFolderName));
    m_folder->setObjectName(QStringLiteral("folderEdit"));
    auto *browse = new QPushButton(QStringLiteral("&Browse"));
    browse->setObjectName(QStringLiteral("browseButton"));
    connect(browse, &QPushButton::clicked, this, &CDataPage::Browse);
    auto *folderGroup = new QGroupBox(QStringLiteral("Installation Folder"));
    auto *folderLayout = new QHBoxLayout(folderGroup);
    folderLayout->addWidget(m_folder, 1);
    folderLayout->addWidget(browse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(surveys, 1);
    layout->addWidget(folderGroup);
    layout->addWidget(WrappedLabel(QStringLiteral("Please click Next to continue.")));

    // Filled first, then every row selected, so all surveys are chosen until the user changes it.
    FillSurveyList();
    m_list->selectAll();
}

QStringList CDataPage::RowTexts(const CSurveyRecord &survey)
{
    return {survey.IsSiblingSurvey() ? QStringLiteral("Quadrell") : QStringLiteral("Kelvo"),
            survey.GetDescription(), survey.GetFileName()};
}

// One row per index entry in index order; validatePage depends on row i matching entry i.
void CDataPage::FillSurveyList()
{
    for (const CSurveyRecord &survey : m_surveyIndex) {
        auto *item = new QTreeWidgetItem(m_list, RowTexts(survey));
        // Selectable and enabled only: rows cannot be edited or checked.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // A text cut to its column is read whole in the tip.
        for (int column = 1; column < 3; ++column)
            item->setToolTip(column, item->text(column));
    }
}

void CDataPage::Browse()
{
    // The browser starts at the typed folder with "~" expanded; a cancelled browse leaves the
    // field as it was.
    m_folderBrowser.SetStartFolder(ExpandHome(m_folder->text().trimmed()));
    if (!m_folderBrowser.Run(QStringLiteral("Select Installation Folder")))
        return;
    // The chosen folder is shown with a trailing separator.
    m_folder->setText(WithTrailingSeparator(m_folderBrowser.GetFolder()));
}

QString CDataPage::GetFolderText() const
{
    return m_folder->text();
}

// "~" alone gives the home folder and "~/" keeps its slash: "~/data" becomes the home folder
// followed by "/data". Any other text, "~other" included, is returned unchanged.
QString CDataPage::ExpandHome(const QString &folder)
{
    if (folder == QLatin1String("~"))
        return QDir::homePath();
    if (folder.startsWith(QLatin1String("~/")))
        return QDir::homePath() + folder.mid(1);
    return folder;
}

bool CDataPage::validatePage()
{
    // Trimmed first, so spaces around the path count neither for emptiness nor for the
    // relative-path test.
    const QString folder = ExpandHome(m_folder->text().trimmed());
    // The relative test comes after expansion, so "~/x" passes while "~other" stays relative and
    // is refused.
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        // The example path stands on a line of its own, so that it is not broken at a "/".
        m_notifier.ShowMessage(
            folder.isEmpty()
                ? QStringLiteral("Please enter the folder to install into.")
                : QStringLiteral("Please enter the installation folder as a full path, such as:\n%1")
                      .arg(QDir::homePath() + kPathSeparator + QLatin1String(kDefaultFolderName)));
        m_folder->setFocus();
        return false;
    }
    // A folder that cannot take the installation is told here, where another can be chosen.
    const QString problem = InstallFolderProblem(folder);
    // An empty problem text means the folder can take the installation.
    if (!problem.isEmpty()) {
        QString text = InstallFolderProblemText(folder, problem);
        // The problem text is made to start with a capital letter before the sentence is closed
        // and the request added.
        text[0] = text.at(0).toUpper();
        m_notifier.ShowMessage(text + QStringLiteral(".\nPlease choose another folder."));
        m_folder->setFocus();
        return false;
    }
    // The expanded, trimmed path is written back, so GetFolderText gives the full path that Run
    // later ends with a separator.
    m_folder->setText(folder);
    // Cleared before collecting, so a second validation does not add surveys twice.
    m_collected.clear();
    // Bounded by both counts; a selected row i adds index entry i, keeping the index's order.
    for (int i = 0; i < m_list->topLevelItemCount() && i < m_surveyIndex.size(); ++i) {
        if (m_list->topLevelItem(i)->isSelected())
            m_collected.append(m_surveyIndex.at(i));
    }
    return true;
}

// No validatePage and no commit: Finish here accepts the wizard, and copying starts only after Run
// returns.
CFinishedPage::CFinishedPage(QWidget *parent) : QWizardPage(parent)
{
    setObjectName(QStringLiteral("finishedPage"));
    setWindowTitle(QStringLiteral("Installation Complete"));
    auto *layout = new QVBoxLayout(this);
    // Nothing is installed yet when this page shows: it says so, and the run says when it
    // has succeeded.
    for (const char *text : {
             "The installation will start when you click Finish.",
             "To launch Corvane, please use the icons that have been installed on your desktop.",
             "If you have any problems with the installation, please call the Corvane technical "
             "support department toll-free at 1-800-555-0142.",
             "Visit the Corvane web site at https://www.corvane.example/ for program updates, "
             "news releases and information for our clients.",
         }) {
        layout->addWidget(WrappedLabel(QLatin1String(text)));
    }
    layout->addStretch();
}

// The pages are made without a parent; addPage gives them to the wizard, which is a member and so
// lives as long as this object.
CInstallOptions::CInstallOptions(const QString &sourceFolder,
                                 const CSurveyRecordArray &surveyIndex, IShellOpener &opener,
                                 CFolderBrowser &folderBrowser, IUserNotifier &notifier,
                                 QWidget *parent)
    : m_wizard(parent),
      m_optionsPage(new COptionsPage(sourceFolder, opener, notifier)),
      m_dataPage(new CDataPage(surveyIndex, folderBrowser, notifier))
{
    m_wizard.setObjectName(QStringLiteral("installWizard"));
    m_wizard.setWizardStyle(QWizard::ClassicStyle);
    m_wizard.addPage(m_optionsPage);
    m_wizard.addPage(m_dataPage);
    m_wizard.addPage(new CFinishedPage);
    // The window never gets smaller than the room its pages ask for, so no text is cut.
    m_wizard.setMinimumSize(m_wizard.sizeHint());
    // The wizard has no caption of its own: the title bar shows the current page's.
    QObject::connect(&m_wizard, &QWizard::currentIdChanged, &m_wizard, [this](int) {
        // Guarded because the wizard can have no current page while its id changes.
        if (QWizardPage *page = m_wizard.currentPage())
            m_wizard.setWindowTitle(page->windowTitle());
    });
}

bool CInstallOptions::Run()
{
    // On Cancel or close nothing is stored, and the getters keep their defaults.
    if (m_wizard.exec() != QDialog::Accepted)
        return false;
    m_option = m_optionsPage->GetOption();
    // The page has already written back an expanded full path; only the trailing separator is
    // added here.
    m_installFolder = WithTrailingSeparator(m_dataPage->GetFolderText());
    m_selected = m_dataPage->GetCollectedSurveys();
    return true;
}
