/*
 * Builds a report window with two rows of buttons, an info box, an optional summary list, a grid
 * and a note box, and routes every button and popup-menu command to a controller that holds the
 * report. Commands go through RunCommand: a registered handler is tried first; otherwise
 * RunWindowCommand handles menus, find and closing itself and passes every other id to the
 * controller. CKelvoError and std::exception are shown as messages. The controller calls back
 * through the view methods (OnRecomputed, OnPagesChanged and others) to refresh the caption, info
 * box, note, grid and menus. Open is called after construction, and closing only hides the window.
 * CFindDlgState wraps the find box so that the controller can step through matches.
 */
#include "window/ui/ReportDlg.h"

#include "common/ui/WindowHelpers.h"
#include "common/AppSettings.h"
#include "common/KelvoError.h"
#include "common/UserNotifier.h"
#include "report/ReportBase.h"
#include "report/ui/CheckOptionsDlg.h"
#include "report/ui/FindDlg.h"
#include "report/ui/FiveColumnListBox.h"
#include "window/ui/ReportDlgHost.h"
#include "report/ui/ReportGrid.h"
#include "chart/ui/ReportGraphView.h"
#include "report/ui/ReportGridModel.h"
#include "report/ui/ReportInfoBox.h"
#include "selection/ui/WidgetCaptionArea.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <exception>

// The find box seen as the search state the controller steps through.
class CFindDlgState : public IFindState
{
public:
    // Holds a reference to the dialog, so it must go before the dialog does: OnFind, OnClosed and
    // the destructor all reset m_findState before deleting m_findDlg.
    explicit CFindDlgState(CFindDlg &dialog) : m_dialog(dialog) {}
    QString GetText() const override { return m_dialog.GetText(); }
    int GetPosition() const override { return m_dialog.GetPosition(); }
    // The count is kept here as well as passed to the box, so GetCount answers from the stored
    // value and not from the dialog.
    void SetCount(int count) override
    {
        m_count = count;
        m_dialog.SetCount(count);
    }
    int GetCount() const override { return m_count; }
    void Advance() override { m_dialog.Advance(); }
    // Clears both the stored count and the box, so the next search starts from zero.
    void Reset() override
    {
        m_count = 0;
        m_dialog.Reset();
    }

private:
    CFindDlg &m_dialog;
    // The match count last given to SetCount; it starts at zero and Reset sets it back to zero.
    int m_count = 0;
};

namespace {

// The window's font: Arial, 14 pixels high.
QFont WindowFont()
{
    // Used by both the summary list and the grid, and also for the summary list's height.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    return font;
}

} // namespace

// A null notifier falls back to AppNotifier(). The host is made before the controller because the
// controller takes it by reference.
CReportDlg::CReportDlg(std::unique_ptr<CReportBase> report, const CBaseLabelDisplay &bases, const CLogoImage &logo,
                       bool surveyFlag, IReportHost *dialogs, IUserNotifier *notifier, QWidget *parent)
    : CReportDlgBase(bases, logo, parent), m_notifier(notifier ? notifier : &AppNotifier()), m_surveyFlag(surveyFlag)
{
    setObjectName(QStringLiteral("reportWindow"));
    setWindowTitle(QStringLiteral("Report"));
    setModal(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_host = std::make_unique<CReportDlgHost>(*this, *m_notifier, dialogs);
    m_controller = std::make_unique<CReportController>(std::move(report), *m_host);
    m_controller->SetView(this);

    // The buttons must exist before BuildPopupMenus sets the Options caption and before
    // ApplyVisibility shows or hides them.
    BuildControls();
    BuildPopupMenus();
    AddOutputCommands();
    AddGraphCommands();
    ApplyVisibility();
}

CReportDlg::~CReportDlg()
{
    // The graph area reads the grid and the report, the grid and the find box read the
    // report, the caption area the description box: each goes before what it reads.
    delete m_graphView;
    m_graphView = nullptr;
    m_captionArea.reset();
    m_findState.reset();
    delete m_findDlg;
    m_findDlg = nullptr;
    delete m_grid;
    m_grid = nullptr;
    // The controller, which holds the report, goes last, after everything that reads the report
    // has been deleted.
    m_controller.reset();
}

// The report lives in the controller, so this is usable only while m_controller is set, and not
// after the destructor resets it.
CReportBase &CReportDlg::Report()
{
    return m_controller->Report();
}

IReportHost &CReportDlg::Host()
{
    return *m_host;
}

// ---- Controls ----

void CReportDlg::BuildControls()
{
    const CReportOptions &options = Report().Options();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(10, 10, 10, 10);
    m_layout->setSpacing(6);

    // The first row of buttons, then the second.
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    m_layout->addLayout(row);
    // Each id is paired with its caption. The array order is the left-to-right order of the first
    // row, and an ampersand marks Qt's keyboard mnemonic.
    const struct
    {
        int id;
        const char *caption;
    } topRow[] = {
        {BaseButton, "&Base"},      {MediaButton, "&Media"},     {TargetsButton, "&Targets"},
        {GridButton, "GRID"},       {GraphButton, "GRAPH"},      {PrevButton, "PREV"},
        {ReportsButton, "&Reports"}, {NextButton, "NEXT"},        {PrintButton, "PRINT"},
        {ClipButton, "&Clip"},      {GendersButton, "&Genders"}, {OptionsButton, "&Options"},
        {HelpButton, "REPORTHELP"}, {ExitButton, "&Exit"},
    };
    for (const auto &button : topRow)
        AddButton(button.id, QString::fromLatin1(button.caption), row);

    auto *second = new QHBoxLayout;
    second->setSpacing(4);
    m_layout->addLayout(second);
    // The second row's buttons are as wide as those of the first (MatchButtonWidths).
    for (const auto &button : {std::pair{ExposureButton, "Exposure"}, std::pair{FindButton, "Find..."},
                               std::pair{SaveButton, "&Save"}}) {
        // Here the button is placed in the second row explicitly, just below, rather than through
        // AddButton.
        QPushButton *added = AddButton(button.first, QString::fromLatin1(button.second), nullptr);
        // A fixed size policy lets the widths set by MatchButtonWidths hold, while the stretch
        // after the buttons takes up the remaining space.
        added->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        second->addWidget(added);
    }
    second->addStretch(1);

    m_infoBox = new CReportInfoBox(this);
    m_infoBox->setObjectName(QStringLiteral("reportInfoBox"));
    m_captionArea = std::make_unique<CWidgetCaptionArea>(m_infoBox);
    m_layout->addWidget(m_infoBox);
    // The info box's height depends on the report's selection and heading lines; OnRecomputed
    // sizes it again.
    SizeInfoBox();

    // When option texts 2 and 3 are not empty, they replace the Media and Targets captions;
    // otherwise the captions from topRow stay.
    const QString media = options.GetText(2);
    const QString targets = options.GetText(3);
    if (!media.isEmpty())
        Button(MediaButton)->setText(media);
    if (!targets.isEmpty())
        Button(TargetsButton)->setText(targets);

    if (options.HasFlag(CReportOptions::SummaryList)) {
        m_summaryList = new CFiveColumnListBox(this);
        m_summaryList->setObjectName(QStringLiteral("summaryList"));
        // The report's names, three to a line.
        m_summaryList->SetColumnCount(3);
        m_summaryList->setFont(WindowFont());
        // Eight text lines plus 20 pixels: with a font height of 16, this gives 8 × 16 + 20 = 148
        // pixels.
        m_summaryList->setFixedHeight(8 * QFontMetrics(WindowFont()).height() + 20);
        m_layout->addWidget(m_summaryList);
    }

    m_grid = new CReportGrid(this);
    m_grid->setObjectName(QStringLiteral("reportGrid"));
    m_grid->setFont(WindowFont());
    m_grid->Attach(Report(), Highlight());
    m_grid->SetEditFlags(options.HasFlag(CReportOptions::InPlaceEditing) ? 1 : 0x100);
    // The initial grid lines come from the stored settings; SetGridLines can change them later.
    m_grid->SetGridLines(CAppSettings().GetShowGridKey());
    m_layout->addWidget(m_grid, 1);

    m_noteBox = new QLabel(this);
    m_noteBox->setObjectName(QStringLiteral("noteBox"));
    m_noteBox->setTextFormat(Qt::PlainText);
    m_noteBox->setAlignment(Qt::AlignCenter);
    m_noteBox->setWordWrap(true);
    m_noteBox->setFrameShape(QFrame::Box);
    m_noteBox->setAutoFillBackground(true);
    QPalette notePalette = m_noteBox->palette();
    notePalette.setColor(QPalette::Window, Qt::white);
    m_noteBox->setPalette(notePalette);
    // A negative count is clamped to zero before two lines are added: 3 note lines with a line
    // spacing of 17 give 5 × 17 + 4 = 89 pixels.
    const int noteLines = std::max(Report().GetNoteLineCount(true), 0) + 2;
    m_noteBox->setFixedHeight(noteLines * fontMetrics().lineSpacing() + 4);
    m_layout->addWidget(m_noteBox);

    // This is only a starting size; PlaceWindow, run from Open, enlarges it to the work area.
    resize(760, 560);
}

void CReportDlg::BuildPopupMenus()
{
    // Menu items carry command ids into RunCommand, the same path the buttons take, so gender
    // items fall through to the controller.
    m_genderMenu.Create(this);
    m_genderMenu.AppendItem(QStringLiteral("&Male"), CReportController::CmdMale);
    m_genderMenu.AppendItem(QStringLiteral("&Female"), CReportController::CmdFemale);
    m_genderMenu.AppendItem(QStringLiteral("&Total"), CReportController::CmdTotal);
    connect(&m_genderMenu, &CPopupMenu::Command, this, &CReportDlg::RunCommand);

    // The page menu starts empty; OnPagesChanged fills it from the controller.
    m_pageMenu.Create(this);
    connect(&m_pageMenu, &CPopupMenu::Command, this, &CReportDlg::RunCommand);

    const QString optionsText = m_controller->OptionsButtonText();
    // An empty text from the controller keeps the default caption.
    Button(OptionsButton)->setText(optionsText.isEmpty() ? QStringLiteral("&Options") : optionsText);
    // With an options menu, the Options button pops it up; without one, RunWindowCommand opens the
    // checkbox dialog instead.
    if (m_controller->HasOptionsMenu()) {
        m_optionsMenu = std::make_unique<CPopupMenu>();
        m_optionsMenu->Create(this);
        for (const CReportController::MenuEntry &entry : m_controller->OptionsMenu()) {
            if (entry.separatorBefore)
                m_optionsMenu->AppendSeparator();
            m_optionsMenu->AppendItem(entry.text, entry.command);
        }
        connect(m_optionsMenu.get(), &CPopupMenu::Command, this, &CReportDlg::RunCommand);
    }
}

void CReportDlg::ShowControl(int id, bool show)
{
    // An id with no button is ignored.
    if (QPushButton *button = Button(id))
        button->setVisible(show);
}

// A control that is not offered is hidden, not greyed.
void CReportDlg::ApplyVisibility()
{
    CReportBase &report = Report();
    const CReportOptions &options = report.Options();
    const bool graphs = options.HasFlag(CReportOptions::GraphsAllowed);
    const bool graphOnly = options.HasFlag(CReportOptions::GraphOnly);
    // Paging buttons appear only when there is more than one page; with one page or none they are
    // hidden.
    const bool paged = m_controller->PageCount() > 1;
    ShowControl(BaseButton, !options.HasFlag(CReportOptions::NoBaseButton));
    ShowControl(MediaButton, report.GetMediaArity() != 0);
    ShowControl(TargetsButton, report.GetTargetArity() != 0);
    ShowControl(OptionsButton, true);
    ShowControl(ExposureButton, !options.GetText(0).isEmpty());
    ShowControl(FindButton, !graphOnly);
    ShowControl(SaveButton, options.HasFlag(CReportOptions::CanSave));
    ShowControl(GridButton, graphs && !graphOnly && HasCommand(GridButton));
    ShowControl(GraphButton, graphs && HasCommand(GraphButton));
    ShowControl(PrevButton, paged);
    ShowControl(ReportsButton, paged);
    ShowControl(NextButton, paged);
    ShowControl(PrintButton, HasCommand(PrintButton));
    ShowControl(ClipButton, HasCommand(ClipButton));
    ShowControl(GendersButton, !options.HasFlag(CReportOptions::NoGenderSwitch));
    ShowControl(HelpButton, HasCommand(HelpButton));
    ShowControl(ExitButton, true);
    // A graph-only report hides the grid altogether, and its Find button was hidden above.
    if (graphOnly)
        m_grid->hide();
}

void CReportDlg::AddToolTips()
{
    // The base tooltips come first, then these four.
    CReportDlgBase::AddToolTips();
    AddToolTip(Button(TargetsButton), QStringLiteral("Allows user to choose from a list of targets"));
    AddToolTip(Button(GridButton), QStringLiteral("Toggles back to report (default view) from graph mode"));
    AddToolTip(Button(ExitButton), QStringLiteral("Quits this report and returns to the main menu"));
    AddToolTip(Button(OptionsButton), QStringLiteral("Allows you to customize this report by setting various options"));
}

// ---- Opening and closing ----

// The desktop's work area (up to 1400 by 950 pixels), centred, before anything is asked, so
// that the choices asked before the window shows open over the place where it will be. The
// grid's columns are shares of its width: a small window cuts their numbers short.
void CReportDlg::PlaceWindow()
{
    // Activating the layout first makes minimumSizeHint reflect the controls just built.
    m_layout->activate();
    const QRect area = KWindow::GetWorkAreaRect();
    // The window never shrinks here: a 1920×1040 work area gives 1400×950, and a 1280×720 area
    // gives 1280×720, since the 760×560 start is smaller.
    if (area.isValid())
        resize(area.size().boundedTo(QSize(1400, 950)).expandedTo(size()));
    // The window is never smaller than the layout's minimum.
    resize(size().expandedTo(minimumSizeHint()));
    // An invalid work area leaves the window's position as it is.
    if (area.isValid()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
}

bool CReportDlg::Open()
{
    try {
        CReportBase &report = Report();
        // When any page is an outside ratings page, the note about averages is shown before the
        // window opens.
        if (report.Pages().AnyPageHas(CPageList::OutsideRatingsPage)) {
            CHostNotifier notifier(*m_host);
            report.ThirdParty().ShowAverageNote(true, notifier);
        }
        PlaceWindow();
        // When the controller's Open returns false, the window is never shown.
        if (!m_controller->Open())
            return false;
    } catch (const CKelvoError &e) {
        ShowError(e.text());
        m_controller->Close();
        return false;
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
        m_controller->Close();
        return false;
    }
    // The controller can end during Open without throwing; the window then stays hidden.
    if (!m_controller->IsAlive())
        return false;
    // Visibility is worked out again because the page count is known only after opening.
    ApplyVisibility();
    show();
    return true;
}

void CReportDlg::OnClosed()
{
    // The state is reset before the dialog goes, because it refers to the dialog. deleteLater
    // defers the destruction to the event loop.
    m_findState.reset();
    if (m_findDlg) {
        m_findDlg->hide();
        m_findDlg->deleteLater();
        m_findDlg = nullptr;
    }
    SetOpen(false);
    hide();
}

void CReportDlg::closeEvent(QCloseEvent *event)
{
    // The close box runs the close handling; the window only hides, the launcher destroys it.
    event->ignore();
    // The close box takes the same path as the Exit button and the Escape key.
    RunCommand(ExitButton);
}

void CReportDlg::reject()
{
    // Escape in a QDialog calls reject, so it is routed to Exit rather than closing the window
    // directly.
    RunCommand(ExitButton);
}

void CReportDlg::MatchButtonWidths()
{
    // The Exit button's width is the minimum, and a wider caption keeps its own width: with Exit
    // at 80 and a Find... hint of 90, Find... gets 90.
    const int width = Button(ExitButton)->width();
    for (int id : {ExposureButton, FindButton, SaveButton})
        Button(id)->setFixedWidth(std::max(width, Button(id)->sizeHint().width()));
}

void CReportDlg::resizeEvent(QResizeEvent *event)
{
    CReportDlgBase::resizeEvent(event);
    // Runs on every resize, since the first row's widths follow the layout.
    MatchButtonWidths();
    // The grid's columns are shares of its width, so they are laid out again, but only when the
    // grid has a source.
    if (m_grid && m_grid->Source())
        m_grid->SetupColumns();
}

void CReportDlg::showEvent(QShowEvent *event)
{
    CReportDlgBase::showEvent(event);
    if (m_grid && m_grid->Source())
        m_grid->SetupColumns();
}

// ---- Commands ----

void CReportDlg::AddCommand(int id, std::function<void()> handler)
{
    // Inserting under an id that is already present replaces the handler registered for it.
    m_commands.insert(id, std::move(handler));
}

void CReportDlg::ShowError(const QString &text)
{
    m_host->ShowMessage(text);
}

void CReportDlg::RunCommand(int id)
{
    try {
        // A registered handler takes precedence over the built-in handling, Exit included.
        if (m_commands.contains(id)) {
            // A copy: the handler may replace itself.
            const std::function<void()> handler = m_commands.value(id);
            handler();
            return;
        }
        // Errors from handlers and commands are shown as messages and never reach the Qt event
        // loop.
        RunWindowCommand(id);
    } catch (const CKelvoError &e) {
        ShowError(e.text());
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}

void CReportDlg::RunWindowCommand(int id)
{
    switch (id) {
    case ReportsButton:
        // The page menu's items come back into RunCommand with their own ids.
        m_pageMenu.TrackUnder(Button(ReportsButton));
        return;
    case GendersButton:
        m_genderMenu.TrackUnder(Button(GendersButton));
        return;
    case OptionsButton:
        if (m_optionsMenu)
            m_optionsMenu->TrackUnder(Button(OptionsButton));
        else
            RunOptionsDialog();
        return;
    case FindButton:
        OnFind();
        return;
    // The find box's NextRequested signal arrives here through RunCommand.
    case CReportController::CmdFindNext:
        OnFindNext();
        return;
    case ExitButton:
        // Once the controller is no longer alive, the window closes itself; otherwise Exit goes to
        // the controller like any other id.
        if (!m_controller->IsAlive()) {
            OnClosed();
            return;
        }
        break;
    default:
        break;
    }
    m_controller->ExecuteCommand(id);
}

void CReportDlg::RunOptionsDialog()
{
    // The dialog gets one checkbox per option item, in the controller's order.
    CCheckOptionsDlg dialog(this);
    dialog.SetCaption(CReportController::OptionsCaption());
    dialog.SetNote(CReportController::OptionsNote());
    const QList<CReportController::OptionItem> items = m_controller->OptionItems();
    for (const CReportController::OptionItem &item : items)
        dialog.AddOption(item.text, item.tick);
    // A cancelled dialog leaves the options unchanged.
    if (!ExecOptionsDialog(dialog))
        return;
    // Ticks are read back in the same order as the items, so ApplyOptions receives one flag per
    // item, matched by position.
    QList<bool> ticks;
    for (const CReportController::OptionItem &item : items)
        ticks.append(dialog.GetValue(item.text));
    m_controller->ApplyOptions(ticks);
}

bool CReportDlg::ExecOptionsDialog(CCheckOptionsDlg &dialog)
{
    // Modal to this window only: the main dialog and other report windows stay usable.
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec() == QDialog::Accepted;
}

void CReportDlg::OnFind()
{
    // Each Find opens a fresh box; the old state and dialog are dropped first.
    m_findState.reset();
    delete m_findDlg;
    m_findDlg = new CFindDlg(this);
    m_findDlg->setObjectName(QStringLiteral("findDialog"));
    m_findState = std::make_unique<CFindDlgState>(*m_findDlg);
    // Next requests go through RunCommand, so errors during a search are shown as messages.
    connect(m_findDlg, &CFindDlg::NextRequested, this, [this] { RunCommand(CReportController::CmdFindNext); });
    // The areas, in global coordinates, that the box should keep clear.
    m_findDlg->SetKeepClear(FindKeepClearAreas());
    m_findDlg->show();
}

QList<QRect> CReportDlg::FindKeepClearAreas() const
{
    // The page buttons the user steps with while searching, and the row the grid stands on.
    QList<QRect> areas;
    QRect buttons;
    // These are joined into one rectangle; hidden buttons are skipped, so a single-page report
    // gives no button area.
    for (int id : {PrevButton, ReportsButton, NextButton, PrintButton}) {
        const QPushButton *button = Button(id);
        if (button && button->isVisible())
            buttons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    if (buttons.isValid())
        areas.append(buttons);
    if (m_grid && m_grid->isVisible()) {
        QModelIndex current = m_grid->currentIndex();
        // When there is no current index, the first selected row is used.
        if (!current.isValid() && m_grid->selectionModel() && !m_grid->selectionModel()->selectedRows().isEmpty())
            current = m_grid->selectionModel()->selectedRows().first();
        const QRect cell = current.isValid() ? m_grid->visualRect(current) : QRect();
        // The row spans the full viewport width at the cell's height and is clipped to the
        // viewport, so a row scrolled out of view gives an empty rectangle and is skipped.
        const QRect row = QRect(0, cell.top(), m_grid->viewport()->width(), cell.height())
                              .intersected(m_grid->viewport()->rect());
        if (cell.isValid() && row.isValid())
            areas.append(QRect(m_grid->viewport()->mapToGlobal(row.topLeft()), row.size()));
    }
    return areas;
}

void CReportDlg::OnFindNext()
{
    // With a find box open, the search uses its state; otherwise the controller searches without
    // one.
    if (m_findState)
        m_controller->FindNext(*m_findState);
    else
        m_controller->FindNext();
}

// ---- Grid ----

QList<int> CReportDlg::GridTableRows(bool selectedOnly) const
{
    QList<int> rows;
    if (!m_grid)
        return rows;
    QList<uint> items;
    // Grid rows are mapped to table rows; rows with a negative table row, which are not rows of
    // the table, are dropped.
    m_grid->GetRowIndexes(selectedOnly, items);
    for (uint item : items) {
        const int row = m_grid->GridModel()->TableRow(static_cast<int>(item));
        if (row >= 0)
            rows.append(row);
    }
    return rows;
}

const ICaptionArea *CReportDlg::CaptionArea() const
{
    return m_captionArea.get();
}

void CReportDlg::SizeInfoBox()
{
    QStringList selection;
    QStringList heading;
    Report().GetSelectionLines(selection);
    Report().GetHeadingInfo(heading);
    // For example, 2 selection lines and 4 heading lines give t = 6 and rows = 6 / 3 + 2 + 4 = 8,
    // so the height is 8 font heights plus 20.
    const int s = static_cast<int>(selection.size());
    const int t = s + static_cast<int>(heading.size());
    const int rows = t / 3 + s + 4;
    m_infoBox->setFixedHeight(rows * QFontMetrics(m_infoBox->BoxFont()).height() + 20);
}

// ---- What the controller asks of the window ----

void CReportDlg::OnRecomputed()
{
    setWindowTitle(m_controller->Caption());
    SizeInfoBox();
    m_infoBox->SetHeadingAndLogo(m_controller->Heading(), Logo());
    // An empty set of summary lines leaves the list as it was.
    if (m_summaryList && !m_controller->SummaryLines().isEmpty()) {
        m_summaryList->SetTexts(m_controller->SummaryLines());
        m_summaryList->Refill();
    }
    m_noteBox->setText(m_controller->NoteText().toUpper());
    // Without a note (no sample size shown, no projected media) the box would stand empty.
    m_noteBox->setVisible(!m_noteBox->text().isEmpty());
    m_grid->Fill();
    // Zero means there is no page item to check.
    if (const int page = m_controller->CheckedPageCommand())
        m_pageMenu.CheckItem(page);
    // The entry is an offset from CmdMale: 1 checks the item whose command is CmdMale + 1.
    m_genderMenu.CheckItem(CReportController::CmdMale + m_controller->CheckedGenderEntry());
}

void CReportDlg::ShowGridView()
{
    // The graph area, when the report has one, hides itself over the grid.
    if (m_graphView) {
        m_graphView->ShowGrid();
        return;
    }
    // Without a graph area, the grid is refilled before it is shown.
    m_grid->Fill();
    m_grid->ShowGrid();
}

void CReportDlg::RestoreGrid()
{
    m_grid->ShowGrid();
}

void CReportDlg::SetGridLines(bool show)
{
    m_grid->SetGridLines(show);
}

void CReportDlg::ChooseLogo()
{
    CReportDlgBase::ChooseLogo();
    m_infoBox->SetHeadingAndLogo(m_controller->Heading(), Logo());
}

void CReportDlg::SelectGridRow(int position)
{
    // The position counts the grid's rows of the table; a top row shown as a line comes first.
    CReportGridModel *model = m_grid->GridModel();
    // For example, model rows of a top line (table row -1), then table rows: position 0 selects
    // model row 1.
    int seen = -1;
    for (int item = 0; item < model->rowCount(); ++item) {
        // Because of short-circuiting, seen counts only table rows.
        if (model->TableRow(item) < 0 || ++seen != position)
            continue;
        const QModelIndex index = model->index(item, 0);
        // Select adds to the current selection without clearing it.
        m_grid->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_grid->scrollTo(index);
        // A position past the last table row selects nothing.
        return;
    }
}

void CReportDlg::OnPagesChanged()
{
    // The menu is rebuilt from scratch on each change, and the paging buttons follow the new page
    // count.
    m_pageMenu.RemoveAll();
    for (const CReportController::MenuEntry &entry : m_controller->PageMenu()) {
        if (entry.separatorBefore)
            m_pageMenu.AppendSeparator();
        m_pageMenu.AppendItem(entry.text, entry.command);
    }
    const bool paged = m_controller->PageCount() > 1;
    ShowControl(PrevButton, paged);
    ShowControl(ReportsButton, paged);
    ShowControl(NextButton, paged);
}

void CReportDlg::OnBasesChanged()
{
    // The base labels are refreshed from the report's current bases.
    SetBaseLabels(Report().Bases());
}
