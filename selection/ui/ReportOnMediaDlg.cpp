/*
 * Lets the user pick one media or one combo to highlight, and the highlight colour, keeping both
 * in m_highlight. The constructor loads the survey's media and combos and the saved highlight,
 * builds the layout, and preselects the saved name where a list holds it. Each list clears the
 * other when it gains a selection, so accept usually sees one choice: a media wins over a combo,
 * and no choice clears the highlight. A colour change goes into m_highlight at once and repaints
 * the swatch.
 */
#include "selection/ui/ReportOnMediaDlg.h"

#include "common/AppSettings.h"
#include "common/HelpSite.h"
#include "common/ShellOpener.h"
#include "common/UserNotifier.h"
#include "selection/SelectionChoice.h"
#include "selection/ui/QueryResultsDlg.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

CReportOnMediaDlg::CReportOnMediaDlg(const CSurveyBase *survey, QWidget *parent, IUserNotifier *notifier)
    : CToolTipDialog(parent)
    , m_survey(survey)
    , m_notifier(notifier ? notifier : &AppNotifier())
    , m_store(m_notifier)
    , m_mediaList(new QListWidget(this))
    , m_comboList(new QListWidget(this))
    , m_search(new QLineEdit(this))
    , m_swatch(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Report on a Media"));
    // Without a survey both lists stay empty, and FillComboList then disables the combo list.
    if (m_survey) {
        KSelection::CollectBasicMedia(*m_survey, m_media);
        m_store.LoadForSurvey(m_survey);
    }
    // The highlight must be loaded before the lists are filled, because it drives both the
    // preselection and the swatch colour.
    CAppSettings().LoadReportOnMedia(m_highlight);

    m_mediaList->setObjectName(QStringLiteral("media"));
    m_comboList->setObjectName(QStringLiteral("combos"));
    m_mediaList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_comboList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_swatch->setObjectName(QStringLiteral("swatch"));
    m_swatch->setFixedSize(24, 20);
    m_swatch->setFocusPolicy(Qt::NoFocus);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto *help = new QPushButton(QStringLiteral("&Help"), this);
    auto *clear = new QPushButton(QStringLiteral("Clear"), this);
    auto *search = new QPushButton(QStringLiteral("&Search"), this);
    auto *color = new QPushButton(QStringLiteral("Change Color..."), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    help->setObjectName(QStringLiteral("help"));
    clear->setObjectName(QStringLiteral("clear"));
    search->setObjectName(QStringLiteral("search"));
    // Search is the default button, so Enter in the search box runs a search. OK is kept from
    // becoming the default when it has focus.
    search->setDefault(true);
    ok->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Select a Media from the List Below"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Select Combos from the List Below"), this), 0, 1);
    grid->addWidget(m_mediaList, 1, 0);
    grid->addWidget(m_comboList, 1, 1);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search);
    searchRow->addWidget(search);
    grid->addLayout(searchRow, 2, 0);
    auto *colorRow = new QHBoxLayout;
    colorRow->addStretch();
    colorRow->addWidget(color);
    colorRow->addWidget(m_swatch);
    grid->addLayout(colorRow, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(clear);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(ok, &QPushButton::clicked, this, &CReportOnMediaDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CReportOnMediaDlg::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelp(); });
    connect(clear, &QPushButton::clicked, this, &CReportOnMediaDlg::ClearSelections);
    connect(search, &QPushButton::clicked, this, &CReportOnMediaDlg::Search);
    connect(color, &QPushButton::clicked, this, &CReportOnMediaDlg::ChangeColor);
    // One of the two lists holds the choice.
    connect(m_mediaList, &QListWidget::itemSelectionChanged, this, [this] {
        // Only a non-empty selection clears the other list. Without this check, the other list's
        // handler would run after being cleared and clear this list in turn.
        if (!m_mediaList->selectedItems().isEmpty())
            m_comboList->clearSelection();
    });
    connect(m_comboList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_comboList->selectedItems().isEmpty())
            m_mediaList->clearSelection();
    });

    FillMediaList();
    FillComboList();
    PaintSwatch();
}

bool CReportOnMediaDlg::OnInitDialog()
{
    return CToolTipDialog::OnInitDialog();
}

void CReportOnMediaDlg::AddToolTips()
{
    AddToolTip(QStringLiteral("ok"), QStringLiteral("Click this button to accept the current selection for the media"));
    AddToolTip(QStringLiteral("cancel"),
               QStringLiteral("Click this button to cancel any changes in the media selection"));
    AddToolTip(QStringLiteral("clear"), QStringLiteral("Clears all your selections"));
    AddToolTip(QStringLiteral("help"),
               QStringLiteral("Click this button for help on 'Report on a Media' functionality"));
    AddToolTip(QStringLiteral("media"),
               QStringLiteral("Click on any of the media in this list to select it as the media to be highlighted.  "
                              "After this, you should click on 'OK' to put your change in effect, 'Cancel' to "
                              "cancel it, or 'None' if you decide you don't want any media to be highlighted"));
    AddToolTip(QStringLiteral("search"), QStringLiteral("Click this button AFTER entering a search string to view "
                                                        "(and select from) the matches."));
}

void CReportOnMediaDlg::FillMediaList()
{
    m_mediaList->clear();
    for (int i = 0; i < m_media.GetCount(); ++i)
        m_mediaList->addItem(m_media.GetName(i));
    SelectCurrent(m_mediaList);
}

void CReportOnMediaDlg::FillComboList()
{
    m_comboList->clear();
    m_comboList->addItems(m_store.Names());
    // An empty store disables the combo list, so only a media can be chosen.
    m_comboList->setEnabled(m_store.GetCount() > 0);
    if (m_store.GetCount() > 0)
        SelectCurrent(m_comboList);
}

void CReportOnMediaDlg::SelectCurrent(QListWidget *list)
{
    if (!m_highlight.IsSet())
        return;
    // Signals are blocked so that setting the row does not run the handlers that clear the other
    // list. A name found in both lists is therefore preselected in both.
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i) {
        // The first row whose text exactly equals the saved name is chosen.
        if (list->item(i)->text() == m_highlight.GetName()) {
            list->setCurrentRow(i);
            return;
        }
    }
}

void CReportOnMediaDlg::ClearSelections()
{
    m_mediaList->clearSelection();
    m_comboList->clearSelection();
}

void CReportOnMediaDlg::ChangeColor()
{
    // A cancelled picker leaves the colour and the swatch unchanged.
    if (const std::optional<QColor> color = AskColor()) {
        m_highlight.SetColor(RefFromColor(*color));
        PaintSwatch();
    }
}

void CReportOnMediaDlg::Search()
{
    QStringList names;
    for (int i = 0; i < m_media.GetCount(); ++i)
        names.append(m_media.GetName(i));
    // With limit 1 the picked row replaces the media selection, and the media list's handler then
    // clears the combo list.
    FindMatchingItems(1, m_search, names, m_mediaList, m_notifier);
}

void CReportOnMediaDlg::accept()
{
    const QList<QListWidgetItem *> media = m_mediaList->selectedItems();
    const QList<QListWidgetItem *> combos = m_comboList->selectedItems();
    // The media list is checked first, so when both lists hold a selection (possible after
    // preselection) the media name is kept.
    if (!media.isEmpty())
        m_highlight.SetName(media.first()->text());
    else if (!combos.isEmpty())
        m_highlight.SetName(combos.first()->text());
    else
        m_highlight.Clear();
    CToolTipDialog::accept();
}

std::optional<QColor> CReportOnMediaDlg::AskColor()
{
    // The picker opens at the highlight colour chosen so far.
    const QColor color = QColorDialog::getColor(ColorFromRef(m_highlight.GetColor()), this);
    // QColorDialog::getColor returns an invalid colour when the user cancels.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

void CReportOnMediaDlg::OpenHelp()
{
    OpenHelpPage(QStringLiteral("rom"), DesktopShellOpener(), *m_notifier);
}

void CReportOnMediaDlg::PaintSwatch()
{
    // QColor::name() gives the "#rrggbb" form that the style sheet takes.
    m_swatch->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(ColorFromRef(m_highlight.GetColor()).name()));
}
