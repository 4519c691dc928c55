/*
 * Runs a non-modal window of quick profile graphs whose figures come from a CQuickProfileModel.
 * The window creates a CHost to answer the model's questions (selections, base edits, messages,
 * busy animation) and gives it to the model. It then builds a button row, an info box and a graph
 * area whose six panes carry transparent click buttons. Every button, menu item and pane click
 * goes through RunCommand, which shows any thrown error in a message. Page, style and gender
 * changes go through ShowPage, which checks the audience, records the state, ticks the menus and
 * redraws. Printing puts the heading, a footer band and the graphs on one page, followed by the
 * base lines and an optional ratings page.
 */
#include "reports/profile/ui/QuickProfileDlg.h"

#include "chartlib/ui/ChartWidget.h"
#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/PathName.h"
#include "common/HelpSite.h"
#include "common/ShellOpener.h"
#include "common/UserNotifier.h"
#include "common/ui/BusyAnimationDlg.h"
#include "output/ExcelScriptBuilder.h"
#include "output/ExportOpener.h"
#include "output/ReportPageDrawer.h"
#include "output/ReportPrinter.h"
#include "output/ui/KelvoPrintDialog.h"
#include "output/ui/ReportOutput.h"
#include "output/ui/WindowCapture.h"
#include "report/BusyScope.h"
#include "report/ui/FooterTextDlg.h"
#include "report/ui/ReportInfoBox.h"
#include "report/ui/SelectionRequestRunner.h"
#include "selection/ui/RespondentBaseDlg.h"
#include "selection/ui/WidgetCaptionArea.h"
#include "survey/DemoGroupTable.h"
#include "window/ui/ReportDlgOutput.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <exception>

const QString CQuickProfileDlg::Caption = QStringLiteral("Quick Profile Reports");
// Looked up beside the program at construction; when it loads, the printed footer band shows this
// picture instead of the footer text.
const QString CQuickProfileDlg::FooterFileName = QStringLiteral("footer.bmp");
const QString CQuickProfileDlg::HelpPageName = QStringLiteral("mqp");

// The model's questions, answered by the program's dialogs over the window, or all of them by
// the dialog host when one is given.
class CQuickProfileDlg::CHost : public CNullReportHost
{
public:
    // dialogs may be null; every override below forwards to it when set, and otherwise uses the
    // window's own dialogs or the notifier.
    CHost(CQuickProfileDlg &window, IUserNotifier &notifier, IReportHost *dialogs)
        : m_window(window), m_notifier(notifier), m_dialogs(dialogs)
    {
    }

    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override
    {
        return m_dialogs ? m_dialogs->RunSelection(request, reply) : RunSelectionRequest(request, reply, &m_window);
    }
    bool EditRespondentBase(const CSurveyBase &survey, CRespondentSet &base, CBaseLabelDisplay &description,
                            bool allowZipBases) override
    {
        if (m_dialogs)
            return m_dialogs->EditRespondentBase(survey, base, description, allowZipBases);
        return SelectRespondentBase(&survey, base, description, allowZipBases, &m_window);
    }
    void ShowMessage(const QString &text) override
    {
        if (m_dialogs)
            m_dialogs->ShowMessage(text);
        else
            m_notifier.ShowMessage(text);
    }
    bool AskYesNo(const QString &text) override
    {
        return m_dialogs ? m_dialogs->AskYesNo(text) : m_notifier.AskYesNo(text);
    }
    void BeginBusy() override
    {
        // Busy calls nest: only the outermost BeginBusy opens the animation, and only the matching
        // last EndBusy closes it. Begin, Begin, End leaves it showing; a second End closes it, and
        // an unmatched End at depth 0 is ignored.
        if (m_dialogs)
            m_dialogs->BeginBusy();
        else if (m_busyDepth++ == 0)
            m_busy = std::make_unique<CBusyAnimationDlg>(QStringLiteral("Computing..."),
                                                         CBusyAnimationDlg::ComputingAnimation, &m_window);
    }
    void EndBusy() override
    {
        if (m_dialogs)
            m_dialogs->EndBusy();
        else if (m_busyDepth > 0 && --m_busyDepth == 0)
            m_busy.reset();
    }
    // The info box's caption area, built in BuildControls, so the model can write into the
    // window's captions.
    const ICaptionArea *GetCaptionArea() const override { return m_window.m_captionArea.get(); }

private:
    CQuickProfileDlg &m_window;
    IUserNotifier &m_notifier;
    IReportHost *m_dialogs;
    std::unique_ptr<CBusyAnimationDlg> m_busy;
    int m_busyDepth = 0;
};

namespace {

// The gender menu item of each gender (total, male, female).
int GenderCommand(int gender)
{
    // Order matches the gender numbers used by SetGender: 0 total, 1 male, 2 female. Out-of-range
    // input is clamped, so -1 ticks Total and 5 ticks Female.
    static const int commands[] = {CQuickProfileDlg::TotalCommand, CQuickProfileDlg::MaleCommand,
                                   CQuickProfileDlg::FemaleCommand};
    return commands[std::clamp(gender, 0, 2)];
}

} // namespace

CQuickProfileDlg::CQuickProfileDlg(const CSurvey &survey, const CRespondentSet &respondents,
                                   const CBaseLabelDisplay &bases, const CLogoImage &logo,
                                   std::unique_ptr<CQuickProfileKind> kind, IReportHost *dialogs,
                                   IUserNotifier *notifier, QWidget *parent)
    : CReportDlgBase(bases, logo, parent)
{
    setObjectName(QStringLiteral("quickProfileWindow"));
    setWindowTitle(Caption);
    setModal(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The panes' charts are widgets of the graph area.
    CChartWidget::InstallWindowFactory();
    // The host must exist before the model, which keeps a reference to it; without a notifier the
    // application's notifier is used.
    m_host = std::make_unique<CHost>(*this, notifier ? *notifier : AppNotifier(), dialogs);
    m_model = std::make_unique<CQuickProfileModel>(survey, respondents, bases, std::move(kind), *m_host);

    // The footer picture installed beside the program; without it the band shows the text.
    m_footerImage.SetImage(GetProgramFilePath(FooterFileName), 1, false);
    // No picture (file missing or unreadable) means the band prints the footer text instead.
    m_footerUsesImage = !m_footerImage.Image().isNull();

    // The model has to be built first: BuildControls reads the kind's text for the Sels button.
    BuildControls();
    BuildMenus();
}

CQuickProfileDlg::~CQuickProfileDlg()
{
    // The panes' chart widgets are children of the graph area: they go first.
    m_panes.Clear();
}

IReportHost &CQuickProfileDlg::Host()
{
    return *m_host;
}

// ---- Controls and menus ----

void CQuickProfileDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    layout->addLayout(row);
    // Button ids with their captions; an ampersand marks the keyboard mnemonic.
    const struct
    {
        int id;
        const char *caption;
    } buttons[] = {
        {BaseButton, "&Base"},     {SelsButton, "&Sels"},      {ReportsButton, "&Reports"},
        {GraphButton, "GRAPH"},    {GendersButton, "&Genders"}, {OptionsButton, "&Options"},
        {ClipButton, "&Clip"},     {HelpButton, "REPORTHELP"},  {PrevButton, "PREV"},
        {NextButton, "NEXT"},      {PrintButton, "PRINT"},      {ExitButton, "&Exit"},
    };
    for (const auto &button : buttons)
        AddButton(button.id, QString::fromLatin1(button.caption), row);
    Button(SelsButton)->setObjectName(QStringLiteral("selsButton"));
    Button(SelsButton)->setText(m_model->Kind().GetButtonText());

    m_infoBox = new CReportInfoBox(this);
    m_infoBox->setObjectName(QStringLiteral("reportInfoBox"));
    // Six lines of the box's font plus 20 pixels: a 15-pixel line height gives 110.
    m_infoBox->setFixedHeight(6 * QFontMetrics(m_infoBox->BoxFont()).height() + 20);
    // The host's GetCaptionArea returns this wrapper, so the model's captions land in the info
    // box.
    m_captionArea = std::make_unique<CWidgetCaptionArea>(m_infoBox);
    layout->addWidget(m_infoBox);

    m_graphArea = new QWidget(this);
    m_graphArea->setObjectName(QStringLiteral("quickGraphArea"));
    // The filter's resize handling keeps the panes and their buttons matched to the area's size.
    m_graphArea->installEventFilter(this);
    layout->addWidget(m_graphArea, 1);
    // Button k sends FirstGraphButton + k, which RunWindowCommand turns into page k + 1.
    for (int k = 0; k < 6; ++k) {
        // Clear buttons over the small panes: a click on a pane opens its page.
        auto *button = new QPushButton(QStringLiteral("Graph %1").arg(k), m_graphArea);
        button->setObjectName(QStringLiteral("graph%1Button").arg(k));
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: transparent; }"));
        button->setFocusPolicy(Qt::NoFocus);
        // Hidden until ShowPanes draws page 0, the only page on which they are shown.
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, k] { RunCommand(FirstGraphButton + k); });
        m_graphButtons.append(button);
    }

    // The desktop's work area less 10 pixels at the bottom, centred.
    if (const QScreen *display = screen()) {
        QRect area = display->availableGeometry();
        area.setBottom(area.bottom() - 10);
        // Example: a 1920x1040 work area, less 10 at the bottom, is capped at 1400x950; a small
        // screen still gets at least 800x600.
        resize(area.size().boundedTo(QSize(1400, 950)).expandedTo(QSize(800, 600)));
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(area.center());
        move(frame.topLeft());
    } else {
        // No screen available: a fixed size, not centred.
        resize(1000, 720);
    }
}

void CQuickProfileDlg::BuildMenus()
{
    const CQuickProfileKind &kind = m_model->Kind();
    // Every menu delivers its item ids to RunCommand, so menu choices and buttons take the same
    // path.
    for (CPopupMenu *menu : {&m_reportsMenu, &m_graphMenu, &m_genderMenu, &m_optionsMenu, &m_clipMenu}) {
        menu->Create(this);
        connect(menu, &CPopupMenu::Command, this, &CQuickProfileDlg::RunCommand);
    }
    m_genderMenu.AppendItem(QStringLiteral("Male"), MaleCommand);
    m_genderMenu.AppendItem(QStringLiteral("Female"), FemaleCommand);
    m_genderMenu.AppendItem(QStringLiteral("Total"), TotalCommand);
    // One Reports item per page; an item's id less FirstPageCommand is its page number.
    for (int page = 0; page < CQuickProfileKind::kPageCount; ++page)
        m_reportsMenu.AppendItem(kind.GetPageTitle(page), FirstPageCommand + page);
    m_graphMenu.AppendItem(QStringLiteral("Use Graph Style A"), StyleA);
    m_graphMenu.AppendItem(QStringLiteral("Use Graph Style B"), StyleB);
    m_graphMenu.AppendItem(QStringLiteral("Use Graph Style C"), StyleC);
    m_optionsMenu.AppendItem(KConst::SetLogoOption, SetLogoCommand);
    m_optionsMenu.AppendItem(QStringLiteral("Toggle Background Color"), BackgroundCommand);
    m_optionsMenu.AppendItem(QStringLiteral("Use Mean"), UseMeanCommand);
    m_optionsMenu.AppendItem(QStringLiteral("Change Footer Image"), FooterImageCommand);
    m_optionsMenu.AppendItem(QStringLiteral("Set Footer Text"), FooterTextCommand);
    CStringPairArray added;
    // The kind adds its own option items, which can depend on whether ratings data is loaded.
    kind.AddOptionItems(added, m_model->Ratings().IsLoaded());
    for (const CStringPairItem &item : added)
        m_optionsMenu.AppendItem(item.GetLabel(), item.GetCode());
    for (int id : {int(UseMeanCommand), int(CQuickProfileKind::HideHeadersCommand)}) {
        // Only the toggles actually present get a check mark; Hide Headers exists only when the
        // kind added it.
        if (QAction *action = m_optionsMenu.Action(id))
            action->setCheckable(true);
    }
    m_clipMenu.AppendItem(QStringLiteral("&Screen Capture"), ScreenCaptureCommand);
    m_clipMenu.AppendItem(QStringLiteral("Export to Excel"), ExportCommand);
}

void CQuickProfileDlg::AddToolTips()
{
    CReportDlgBase::AddToolTips();
    AddToolTip(Button(SelsButton), QStringLiteral("Allows You to Select Data"));
    AddToolTip(Button(OptionsButton), QStringLiteral("Allows You to Set Report-Specific Options"));
}

void CQuickProfileDlg::LayoutPanes()
{
    // The buttons cover the first pane rectangles; any surplus on either side is left alone.
    m_paneRects = QuickPaneGrid(m_graphArea->rect());
    for (int k = 0; k < m_graphButtons.size() && k < m_paneRects.size(); ++k)
        m_graphButtons[k]->setGeometry(m_paneRects[k]);
}

bool CQuickProfileDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The panes follow the graph area's size.
    if (watched == m_graphArea && event->type() == QEvent::Resize) {
        LayoutPanes();
        // Panes are redrawn only after the first page has been drawn (DrawPage sets m_shown), so
        // an early resize only moves the buttons.
        if (m_shown)
            ShowPanes();
    }
    return CReportDlgBase::eventFilter(watched, event);
}

// ---- Opening and closing ----

bool CQuickProfileDlg::Open()
{
    try {
        m_model->ShowAveragingNotice(false);
        show();
        // The layout follows show() so that the graph area already has its size.
        LayoutPanes();
        // A cancelled first choice closes the window and reports failure to the caller.
        if (!m_model->ChooseAndRestart()) {
            Close();
            return false;
        }
        ShowPage(0, StyleA, 0);
    } catch (const CKelvoError &e) {
        ShowError(e.text());
        Close();
        return false;
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
        Close();
        return false;
    }
    // Returns the open state the base class reports, not just success of the steps above.
    return IsOpen();
}

void CQuickProfileDlg::Close()
{
    // Hides rather than destroys; any pending screen capture is dropped.
    SetOpen(false);
    m_capture.reset();
    hide();
}

void CQuickProfileDlg::closeEvent(QCloseEvent *event)
{
    // The close box closes the window; the launcher destroys it.
    event->ignore();
    RunCommand(ExitButton);
}

void CQuickProfileDlg::reject()
{
    // Escape and the close box take the same path as the Exit button.
    RunCommand(ExitButton);
}

// ---- Pages ----

void CQuickProfileDlg::ShowPage(int page, int style, int gender)
{
    // With no usable audience nothing changes: page, style and menus keep their previous state.
    if (!m_model->CheckAudience())
        return;
    // The busy animation covers the redraw and ends when the scope closes.
    CBusyScope busy(*m_host);
    m_style = style;
    m_graphMenu.CheckItem(style);
    m_page = page;
    m_reportsMenu.CheckItem(FirstPageCommand + page);
    m_genderMenu.CheckItem(GenderCommand(gender));
    DrawPage();
}

void CQuickProfileDlg::DrawPage()
{
    // From now on a resize of the graph area redraws the panes as well.
    m_shown = true;
    ShowPanes();
    m_heading = m_model->BuildHeading(m_page);
    m_infoBox->SetComboLines(m_model->ComboBreakdown());
    m_infoBox->SetHeadingAndLogo(m_heading, Logo());
}

void CQuickProfileDlg::ShowPanes()
{
    const CQuickProfileKind &kind = m_model->Kind();
    // Page 0 draws all panes in the grid rectangles; every other page draws one pane filling the
    // area. Styles count from StyleA, so style B uses layout 1.
    if (m_page == 0) {
        m_panes.ShowAll(m_graphArea, m_paneRects, kind, m_model->FigureLists(), m_background,
                        QuickStyleLayouts(m_style - StyleA));
    } else {
        m_panes.ShowOne(m_graphArea, m_graphArea->rect(), kind.GetPageTitle(m_page), m_model->Figures(m_page),
                        m_background, *QuickPageLayout(m_style - StyleA, m_page));
    }
    for (QPushButton *button : std::as_const(m_graphButtons)) {
        // Raised above the chart widgets so that clicks reach the buttons and not the charts.
        button->setVisible(m_page == 0);
        button->raise();
    }
}

void CQuickProfileDlg::SetGender(int gender)
{
    // The model changes first so that the redraw shows the new gender's figures.
    m_model->SetGender(gender);
    ShowPage(m_page, m_style, gender);
}

void CQuickProfileDlg::Restart()
{
    // Back to the overview in style A with Total ticked.
    ShowPage(0, StyleA, 0);
}

// ---- Commands ----

void CQuickProfileDlg::ShowError(const QString &text)
{
    m_host->ShowMessage(text);
}

void CQuickProfileDlg::RunCommand(int id)
{
    try {
        // Errors of any command are shown as a message and the window stays open.
        RunWindowCommand(id);
    } catch (const CKelvoError &e) {
        ShowError(e.text());
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}

void CQuickProfileDlg::RunWindowCommand(int id)
{
    if (id >= FirstGraphButton && id < FirstGraphButton + 6) {
        // Example: the button over pane 0 opens page 1.
        ShowPage(id - FirstGraphButton + 1, m_style, m_model->Gender());
        return;
    }
    if (id >= FirstPageCommand && id < FirstPageCommand + CQuickProfileKind::kPageCount) {
        ShowPage(id - FirstPageCommand, m_style, m_model->Gender());
        return;
    }
    switch (id) {
    case BaseButton:
        // A new base or selection restarts at the overview; a cancelled change redraws nothing.
        if (m_model->ChangeBase())
            Restart();
        return;
    case SelsButton:
        if (m_model->ChooseAndRestart())
            Restart();
        return;
    case ReportsButton:
        m_reportsMenu.TrackUnder(Button(ReportsButton));
        return;
    case GraphButton:
        m_graphMenu.TrackUnder(Button(GraphButton));
        return;
    case GendersButton:
        m_genderMenu.TrackUnder(Button(GendersButton));
        return;
    case OptionsButton:
        m_optionsMenu.TrackUnder(Button(OptionsButton));
        return;
    case ClipButton:
        // The client area less its bottom 10 pixels.
        m_capture = std::make_unique<CWindowCapture>(this, this, height() - 10, nullptr, false);
        m_clipMenu.TrackUnder(Button(ClipButton));
        return;
    case HelpButton: {
        CHostNotifier messages(*m_host);
        OpenHelpPage(HelpPageName, KReportDlgOutput::HelpOpener(), messages);
        return;
    }
    case NextButton:
        // Next after the last page wraps to 0; Prev from page 0 wraps to the last.
        ShowPage((m_page + 1) % CQuickProfileKind::kPageCount, m_style, m_model->Gender());
        return;
    case PrevButton:
        ShowPage(m_page == 0 ? CQuickProfileKind::kPageCount - 1 : m_page - 1, m_style, m_model->Gender());
        return;
    case PrintButton:
        Print();
        return;
    case ExitButton:
        Close();
        return;
    case StyleA:
    case StyleB:
    case StyleC:
        ShowPage(m_page, id, m_model->Gender());
        return;
    case MaleCommand:
        SetGender(1);
        return;
    case FemaleCommand:
        SetGender(2);
        return;
    case TotalCommand:
        SetGender(0);
        return;
    case SetLogoCommand:
        ChooseLogo();
        m_infoBox->SetHeadingAndLogo(m_heading, Logo());
        return;
    case BackgroundCommand:
        // Toggles between the light and plain backgrounds; DrawPage redraws everything with the
        // new colour.
        m_background = m_background == LightBackground ? PlainBackground : LightBackground;
        DrawPage();
        return;
    case UseMeanCommand:
        m_model->SwitchStatistic();
        if (QAction *action = m_optionsMenu.Action(UseMeanCommand))
            action->setChecked(m_model->UsesMean());
        ShowPage(m_page, m_style, m_model->Gender());
        return;
    case FooterImageCommand:
        // The band uses the picture only when the image dialog reports success.
        m_footerUsesImage = RunFooterImageDialog();
        return;
    case FooterTextCommand: {
        CFooterTextDlg dialog(m_footerText, this);
        m_footerUsesImage = !RunFooterTextDialog(dialog);
        if (!m_footerUsesImage)
            dialog.GetResult(m_footerText);
        return;
    }
    case CQuickProfileKind::HideHeadersCommand:
        m_model->SetHideHeaders(!m_model->HidesHeaders());
        if (QAction *action = m_optionsMenu.Action(id))
            action->setChecked(m_model->HidesHeaders());
        ShowPage(m_page, m_style, m_model->Gender());
        return;
    case CQuickProfileKind::MixInCommand:
        // The model reports whether anything changed; only then is the page redrawn.
        if (m_model->ToggleMixIn())
            ShowPage(m_page, m_style, m_model->Gender());
        return;
    case CQuickProfileKind::MostOftenCommand:
        m_model->ToggleMostOften();
        // Switching the most-often mode restarts at the overview.
        Restart();
        return;
    case ScreenCaptureCommand:
        m_model->ShowAveragingNotice(true);
        // Fails when Clip was never opened or the capture is invalid.
        if (m_capture && m_capture->IsValid())
            m_capture->CopyToClipboard();
        else
            ShowError(QStringLiteral("Clip Failed!"));
        return;
    case ExportCommand: {
        CHostNotifier messages(*m_host);
        CExcelScriptBuilder builder(AppExportOpener(), &messages);
        // The workbook is saved under the model's title; the chart looks must be set before the
        // model writes its data.
        builder.SaveInDocuments(m_model->Title());
        builder.SetScreenCharts(ScreenCharts());
        m_model->ExportTo(builder);
        builder.Finish();
        return;
    }
    default:
        return;
    }
}

QList<SExcelChartLook> CQuickProfileDlg::ScreenCharts() const
{
    // The workbook charts pages 2 to 6, one row per figure: each chart looks like its page's
    // pane, whose colours go to the figures it charts (those above 0).
    QList<SExcelChartLook> looks;
    for (int page = 2; page <= 6; ++page) {
        const CQuickGraphLayout *layout = QuickPageLayout(m_style - StyleA, page);
        // A single missing layout or chart drops all looks, so the export gets either all five or
        // none.
        if (!layout)
            return {};
        const CQuickSeriesList &figures = m_model->Figures(page);
        // An unparented, off-screen 400x300 pane, built only to read its chart's look.
        const CQuickGraphPane pane(nullptr, QRect(0, 0, 400, 300), QString(), figures, m_background, *layout, false);
        if (!pane.Chart())
            return {};
        SExcelChartLook look = ExcelChartLookOf(*pane.Chart());
        QList<QColor> byFigure;
        int charted = 0;
        for (const CQuickSeriesItem &figure : figures)
            byFigure.append(look.colours.colours.value(figure.GetValue() > 0 ? charted++ : charted));
        look.colours.colours = byFigure;
        looks.append(look);
    }
    return looks;
}

bool CQuickProfileDlg::RunFooterImageDialog()
{
    return m_footerImage.ChooseImage(this);
}

bool CQuickProfileDlg::RunFooterTextDialog(CFooterTextDlg &dialog)
{
    // Window-modal: it blocks this window only, not the whole application.
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec() == QDialog::Accepted;
}

// ---- Printing ----

QStringList CQuickProfileDlg::FootnoteLines() const
{
    // The demographics note, then the notice footer built from the current heading and year.
    return {DemographicsNote(), CReportPageDrawer::BuildNoticeFooter(m_heading, QString(), GetYear())};
}

void CQuickProfileDlg::Print()
{
    CKelvoPrintDialog dialog(false, CKelvoPrintDialog::NoSelection, this);
    const CReportOutput::DialogRunner &runner = KReportDlgOutput::PrintDialogRunner();
    // An installed dialog runner replaces exec(); either way, a declined dialog prints nothing.
    if (!(runner ? runner(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    CHostNotifier messages(*m_host);
    QPrinter *printer = dialog.StartPrintJob(messages);
    CPrintJob job(*printer);
    CReportPrinter pagePrinter(job.Device(), false);
    PrintPages(pagePrinter);
    job.Finish(pagePrinter, messages);
}

void CQuickProfileDlg::PrintPages(CReportPrinter &printer)
{
    CLogoPrintAdapter logo(Logo());
    CReportPageDrawer drawer(printer, m_heading, &logo);
    // First page: heading, footer band, then graphs. The band comes first because it moves the
    // page bottom up, and the graphs fill what remains.
    printer.StartPage();
    drawer.PrintHeading();
    PrintFooterBand(printer);
    PrintGraphs(printer);
    printer.EndPage();

    const QStringList footers = FootnoteLines();
    QStringList names;
    if (m_model->Bases().IsInitialised())
        m_model->Bases().GetLines(names);
    // Base lines may run over several pages; each new page reprints the heading through the
    // callback.
    drawer.PrintBaseLinesPage(names, [&drawer] { drawer.PrintHeading(); }, footers);
    if (m_model->IsMixedIn()) {
        printer.StartPage();
        drawer.PrintHeading();
        PrintRatingsPage(printer);
        printer.EndPage();
    }
}

void CQuickProfileDlg::PrintFooterBand(CReportPrinter &printer)
{
    printer.PrintFooterLines(FootnoteLines());
    const KEdges page = printer.GetRect();
    // The band is seven lines high at the page bottom: a line height of 50 puts its top 350 units
    // above the bottom.
    const int bandTop = page.bottom - 7 * printer.LineHeight(1.0);
    const QRect band(QPoint(page.left, bandTop), QPoint(page.right, page.bottom));
    if (m_footerUsesImage)
        m_footerImage.DrawBanner(printer.Painter(), band);
    else
        m_footerText.Draw(printer.Painter(), band);
    // Later drawing on this page stops above the band.
    printer.SetBottom(bandTop);
}

void CQuickProfileDlg::PrintGraphs(CReportPrinter &printer)
{
    const KEdges page = printer.GetRect();
    const QRect area(QPoint(page.left, page.top), QPoint(page.right, page.bottom));
    if (m_background == LightBackground)
        printer.Painter().fillRect(area, CQuickGraphPane::LightBackgroundColor());
    m_panes.PrintInto(printer.Painter(), area);
}

void CQuickProfileDlg::PrintRatingsPage(CReportPrinter &printer)
{
    const CThirdPartyData &ratings = m_model->Ratings();
    CReportPageDrawer drawer(printer, m_heading);
    if (ratings.IsPpm())
        drawer.PrintPpmNotice();
    QStringList descriptions;
    ratings.GetDescriptions(descriptions);
    // Four empty lines push the first description down the page; the remaining ones share one
    // line, so A, B, C print as "A" then "B, C".
    QStringList lines = {QString(), QString(), QString(), QString(), descriptions.value(0)};
    if (descriptions.size() > 1)
        lines.append(descriptions.mid(1).join(QStringLiteral(", ")));
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(60);
    const KEdges page = printer.GetRect();
    QPainter &painter = printer.Painter();
    // The painter's font is saved and restored, so the 60-pixel font does not carry over to later
    // drawing.
    const QFont saved = painter.font();
    painter.setFont(font);
    const QRect area(QPoint(page.left, page.top), QPoint(page.right, page.bottom));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, lines.join(QLatin1Char('\n')));
    painter.setFont(saved);
}
