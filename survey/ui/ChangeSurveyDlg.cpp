/*
 * Lets the user pick a survey from those a CSurveyDiscovery finds in a data folder. The
 * constructor builds the widgets and uses the notifier and folder browser it is given, or owns its
 * own. OnInitDialog fills the texts and lists the surveys. While the list is empty it asks for
 * another folder, until a survey turns up or the user cancels; then it selects the remembered row.
 * List changes go through ResolveSurveyPath into m_record, which ShowSurveyInfo describes and
 * accept checks before saving the startup option. GetChoice hands the chosen path and position to
 * the caller.
 */
#include "survey/ui/ChangeSurveyDlg.h"

#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/HelpSite.h"
#include "common/ShellOpener.h"
#include "common/ui/FolderBrowser.h"
#include "common/ui/QtUserNotifier.h"
#include "common/ui/ReadOnlyEdit.h"
#include "common/ui/WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QLabel *PlainLabel(const QString &name, QWidget *parent)
{
    // Plain text keeps folder and survey names from being read as rich text.
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *Button(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // With auto-default off, Enter goes to the one button set as default, OK, whichever button has
    // focus.
    button->setAutoDefault(false);
    return button;
}
} // namespace

CChangeSurveyDlg::CChangeSurveyDlg(const CSurveyFileLocator &record, QWidget *parent, IUserNotifier *notifier,
                                   CFolderBrowser *browser)
    : CToolTipDialog(parent), m_notifier(notifier), m_browser(browser)
{
    // Only the position and folder are taken; the survey path is filled later by
    // ResolveSurveyPath.
    m_record.listIndex = record.listIndex;
    m_record.dataFolder = record.dataFolder;
    m_initialFolder = record.dataFolder;
    // A fallback notifier or browser is owned through a unique_ptr, so it lives exactly as long as
    // the dialog.
    if (!m_notifier) {
        m_ownNotifier = std::make_unique<CQtUserNotifier>(this);
        m_notifier = m_ownNotifier.get();
    }
    if (!m_browser) {
        m_ownBrowser = std::make_unique<CFolderBrowser>();
        m_browser = m_ownBrowser.get();
    }

    setObjectName(QStringLiteral("changeSurveyDialog"));
    setWindowTitle(QStringLiteral("Change Survey"));

    auto *prompt = PlainLabel(QStringLiteral("prompt"), this);
    m_dataIn = PlainLabel(QStringLiteral("dataIn"), this);
    m_dataIn->setWordWrap(true);
    auto *surveysLabel = PlainLabel(QStringLiteral("surveysLabel"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("surveyList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *infoLabel = PlainLabel(QStringLiteral("infoLabel"), this);
    m_info = new CReadOnlyEdit(this);
    m_info->setObjectName(QStringLiteral("surveyInfo"));
    m_info->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The height fits four text lines plus both frame edges and a small margin.
    m_info->setFixedHeight(m_info->fontMetrics().lineSpacing() * 4 + 2 * m_info->frameWidth() + 12);
    auto *ok = Button(QStringLiteral("&OK"), QStringLiteral("ok"), this);
    ok->setDefault(true);
    auto *cancel = Button(QStringLiteral("&Cancel"), QStringLiteral("cancel"), this);
    auto *help = Button(QStringLiteral("&Help"), QStringLiteral("help"), this);
    m_noStartup = new QCheckBox(QStringLiteral("Do Not Show This on Startup"), this);
    m_noStartup->setObjectName(QStringLiteral("noStartup"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_dataIn);
    layout->addWidget(surveysLabel);
    layout->addWidget(m_list, 1);
    layout->addWidget(infoLabel);
    layout->addWidget(m_info);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(m_noStartup);
    layout->addLayout(buttons);
    resize(420, 480);

    connect(ok, &QPushButton::clicked, this, &CChangeSurveyDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CChangeSurveyDlg::reject);
    connect(help, &QPushButton::clicked, this, &CChangeSurveyDlg::ShowHelp);
    // A key moves the current row and its selection together; a mouse press makes the row
    // current first and selects it afterwards, so the description follows both.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ShowSurveyInfo(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { ShowSurveyInfo(); });
    // A double-click goes through accept, so it gets the same pick check and setting save as OK.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

CChangeSurveyDlg::~CChangeSurveyDlg() = default;

void CChangeSurveyDlg::AddToolTips()
{
    AddToolTip(QStringLiteral("surveyList"),
               QStringLiteral("Select the survey you want from this list.  When you click on the survey, the window "
                              "below will display some information about it"));
    AddToolTip(QStringLiteral("surveyInfo"),
               QStringLiteral("Displays some information about the currently highlighted survey like the market name, "
                              "sampling period, etc..."));
    AddToolTip(QStringLiteral("ok"),
               QStringLiteral("Closes the dialog box and makes the currently selected survey the default one.  This "
                              "selection is automatically saved so even if you terminate the program, it will be "
                              "available in the next session"));
    AddToolTip(QStringLiteral("cancel"),
               QStringLiteral("Closes the dialog box and cancels whatever survey you had highlighted"));
    AddToolTip(QStringLiteral("help"), QStringLiteral("Shows the help for selecting surveys"));
}

bool CChangeSurveyDlg::OnInitDialog()
{
    setWindowTitle(QStringLiteral("Kelvo Change Survey"));
    findChild<QLabel *>(QStringLiteral("prompt"))
        ->setText(QStringLiteral("Please select the Kelvo survey you would like to use"));
    findChild<QLabel *>(QStringLiteral("surveysLabel"))->setText(QStringLiteral("Kelvo Surveys"));
    findChild<QLabel *>(QStringLiteral("infoLabel"))->setText(QStringLiteral("Kelvo Survey Info"));
    // The box shows the stored option; it is written back only when OK is accepted.
    m_noStartup->setChecked(CAppSettings().GetNoChangeSurveyOnStartup());
    CToolTipDialog::OnInitDialog();

    QString folder = m_initialFolder;
    // The loop ends only when the list has a survey or the folder picker is cancelled.
    for (;;) {
        ListSurveyFiles(folder);
        if (m_list->count() > 0)
            break;
        // The folder looked in is named, so that a folder picked in vain is told apart from the
        // one before it, and the picker opens there for the next try.
        QString message = QStringLiteral("Could not find a valid survey.  Please select a folder\nfrom the next window "
                                         "where a valid survey can be found.  If\nno surveys are available, then you "
                                         "must install a survey\nbefore continuing.");
        if (!folder.isEmpty()) {
            const QString looked = QDir::toNativeSeparators(QDir::cleanPath(folder));
            message = QStringLiteral("There is no survey in\n%1\n\n").arg(looked) + message;
            m_browser->SetStartFolder(folder);
        }
        m_notifier->ShowMessage(message);
        if (!m_browser->Run(QStringLiteral("Please select the folder where the Kelvo data is located"))) {
            // Cancelling the picker closes the dialog as rejected, and OnInitDialog then returns
            // false.
            EndDuringInit(QDialog::Rejected);
            break;
        }
        // The picked folder gets a trailing separator, so it is used like the folder the dialog
        // was given.
        folder = m_browser->GetFolder() + kPathSeparator;
    }

    // The remembered survey is selected; on a first start, or when the remembered position is
    // past the list, the first survey is, so that OK takes what the list shows as current.
    if (m_record.listIndex < 0 || m_record.listIndex >= m_list->count())
        m_record.listIndex = m_list->count() > 0 ? 0 : -1;
    if (m_record.listIndex >= 0) {
        m_list->setCurrentRow(m_record.listIndex);
        // Centred once the list has its final size, when the dialog is up.
        const int index = m_record.listIndex;
        // The list is the timer's context object, so the centring is dropped if the list is gone
        // before it runs.
        QTimer::singleShot(0, m_list, [list = m_list, index] { KWindow::CenterListBoxItem(list, index); });
        ShowSurveyInfo();
    }
    // The folder shown is the discovery's own, which is the last one listed, not necessarily the
    // one the dialog started with.
    m_dataIn->setText(QStringLiteral("Data in") + QStringLiteral(": ") + m_discovery.DataFolder());
    return !EndedDuringInit();
}

void CChangeSurveyDlg::ListSurveyFiles(const QString &folder)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Signals are blocked so that clearing and filling the list do not run ShowSurveyInfo on a
    // half-built list.
    const QSignalBlocker quiet(m_list);
    if (folder.isEmpty()) {
        // No folder yet (a first run): nothing to list, rather than the working folder.
        m_discovery.ListSurveyFiles(QString());
        m_list->clear();
    } else {
        m_list->clear();
        m_list->addItems(m_discovery.ListSurveyFiles(folder));
    }
    QApplication::restoreOverrideCursor();
}

void CChangeSurveyDlg::ResolveSurveyPath(CSurveyFileLocator &record) const
{
    const QListWidgetItem *current = m_list->currentItem();
    // A current row that is not selected counts as no pick, giving -1.
    const int index = current && current->isSelected() ? m_list->currentRow() : -1;
    // With no data folder and no pick there is nothing to resolve, so the record is marked -1
    // without asking the discovery.
    if (m_discovery.DataFolder().isEmpty() && index < 0) {
        record.listIndex = -1;
        return;
    }
    m_discovery.ResolveSurveyPath(index, record);
}

void CChangeSurveyDlg::ShowSurveyInfo()
{
    ResolveSurveyPath(m_record);
    // With no pick the previous description stays in place.
    if (m_record.listIndex == -1)
        return;
    bool native = true;
    // Describe reports through its flag whether the survey is native; the flag is kept in
    // m_native.
    const QString description = CSurveyDiscovery::Describe(m_record.surveyPath.GetPath(), native);
    m_native = native;
    m_info->setPlainText(description);
}

void CChangeSurveyDlg::accept()
{
    ResolveSurveyPath(m_record);
    // Without a pick the dialog stays open after the message.
    if (m_record.listIndex == -1) {
        m_notifier->ShowMessage(QStringLiteral("You Must Pick a Survey!"));
        return;
    }
    CAppSettings settings;
    // A failed settings write is reported but does not keep the dialog from closing.
    if (!settings.WriteBool(KConst::NoChangeSurveyOnStartup, m_noStartup->isChecked()))
        m_notifier->ShowMessage(settings.WriteFailedText());
    CToolTipDialog::accept();
}

void CChangeSurveyDlg::GetChoice(CSurveyFileLocator &out) const
{
    // Only the path and position go out; the caller's data folder is left as it was.
    out.surveyPath = m_record.surveyPath;
    out.listIndex = m_record.listIndex;
}

QUrl CChangeSurveyDlg::HelpUrl() const
{
    return QUrl(HelpPageAddress(QStringLiteral("change_survey")));
}

void CChangeSurveyDlg::ShowHelp()
{
    OpenUrl(HelpUrl());
}

void CChangeSurveyDlg::OpenUrl(const QUrl &url)
{
    // A failure to open the help address is reported through the dialog's notifier.
    OpenHelpAddress(url.toString(), DesktopShellOpener(), *m_notifier);
}
