/*
 * Runs the main dialog: it builds the window from the button tables, holds the one open survey and
 * dispatches every button, menu entry and base-strip click through RunCommand. Startup asks
 * CStartupPlan what to do, then applies the remembered survey or asks for one. ApplySurvey closes
 * the reports, reads the file with LoadSurveyFile (which replaces the survey only after a
 * successful read), resets the base, saves the choice and rebuilds menus and command states.
 * Reports open through m_launcher, which registers them in m_registry, shared with the
 * sub-dialogs, so CloseAllReports and CloseSurvey keep windows from outliving the survey. Once
 * done sets m_closed, no further command runs.
 */
#include "app/ui/MainDlg.h"

#include "app/DocLauncher.h"
#include "app/MainCommands.h"
#include "app/Preferences.h"
#include "app/ReportCommandTable.h"
#include "reports/profile/QuickProfileKind.h"
#include "common/HelpSite.h"
#include "common/ShellOpener.h"
#include "app/StartupPlan.h"
#include "app/ui/BuyingPowerReportsDlg.h"
#include "app/ui/QuadrellReportsDlg.h"
#include "reports/planning/BuyingPowerReportBase.h"
#include "app/ui/SurveyChooser.h"
#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/PathName.h"
#include "common/TextHelpers.h"
#include "common/ui/BusyAnimationDlg.h"
#include "common/ui/FolderBrowser.h"
#include "common/ui/PopupMenu.h"
#include "common/ui/QtUserNotifier.h"
#include "report/ReportBase.h"
#include "report/ui/CaptionPanel.h"
#include "report/ui/CheckOptionsDlg.h"
#include "report/ui/PictureStatic.h"
#include "selection/SelectionFileSet.h"
#include "selection/ui/ComboBuilderDlg.h"
#include "selection/ui/QueryResultsDlg.h"
#include "selection/ui/ReportOnMediaDlg.h"
#include "selection/ui/RespondentBaseDlg.h"
#include "selection/ui/SmallSelectionDialogs.h"
#include "selection/ui/WidgetCaptionArea.h"
#include "survey/ui/MixinOptionsDlg.h"
#include "common/ItemList.h"
#include "survey/Survey.h"
#include "survey/SurveyHeader.h"
#include "survey/SurveyPath.h"
#include "survey/ThirdPartyData.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {
// The light blue of the program's dialogs.
const QColor kDialogBackground(165, 201, 239);

// Auto-default is off so that focus moving between buttons does not make one of them the Enter
// target; hidden buttons are still created so the caller can register and connect them.
QPushButton *MakeButton(const CMainButton &def, QWidget *parent)
{
    auto *button = new QPushButton(def.text, parent);
    button->setObjectName(def.objectName);
    button->setAutoDefault(false);
    button->setMinimumWidth(150);
    button->setVisible(!def.hidden);
    return button;
}

// A borderless, unfocusable, centred read-only line used as a plain label for the notices.
QLineEdit *ReadOnlyLine(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// The area the logo is drawn in.
class CLogoArea : public QWidget
{
public:
    CLogoArea(CLogoImage &logo, QWidget *parent) : QWidget(parent), m_logo(logo)
    {
        setObjectName(QStringLiteral("logoArea"));
        // The size of the logo area of the original dialog at the usual font.
        setFixedSize(174, 132);
    }

protected:
    // The logo paints itself into the whole area against the dialog's background colour.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_logo.Paint(painter, rect(), kDialogBackground);
    }

private:
    CLogoImage &m_logo;
};

// The commands whose dialog or window is part of the program (reports come from the report
// command table).
bool IsBuiltUtility(int id)
{
    using namespace KMainCmd;
    // These are commands RunCommand handles itself, without a report maker. MediaDayAnalysis and
    // BuyingPower also have their own cases, but IsCommandAvailable decides them earlier by
    // probing a maker.
    switch (id) {
    case ChangeSurvey: case Options: case AnotherFolder: case Preferences: case SurveyFacts: case Help:
    case Quit: case ManageSelections: case MixinOptions: case BaseStrip: case Base: case ReportOnMedia:
    case CreateCombos: case UseSurveyLogo: case SelectLogo: case DisableLogo: case CrossTab:
        return true;
    default:
        return false;
    }
}
} // namespace

// Each service the caller leaves out falls back to a default: the dialog's own notifier, the
// shared desktop opener, its own survey chooser and its own folder browser. The launcher shares
// m_registry with the sub-dialogs and draws this dialog's logo.
CMainDlg::CMainDlg(const CMainDlgServices &services, QWidget *parent)
    : CToolTipDialog(parent), m_services(services),
      m_ownNotifier(services.notifier ? nullptr : std::make_unique<CQtUserNotifier>(this)),
      m_notifier(services.notifier ? services.notifier : m_ownNotifier.get()), m_opener(services.opener),
      m_chooser(services.chooser), m_browser(services.browser), m_launcher(m_registry, *m_notifier)
{
    if (!m_opener)
        m_opener = &DesktopShellOpener();
    if (!m_chooser) {
        m_ownChooser = std::make_unique<CChangeSurveyChooser>();
        m_chooser = m_ownChooser.get();
    }
    if (!m_browser) {
        m_ownBrowser = std::make_unique<CFolderBrowser>();
        m_browser = m_ownBrowser.get();
    }
    m_launcher.SetLogo(&m_logo);
    if (services.windowFactory)
        m_launcher.SetWindowFactory(services.windowFactory);
    // The buttons and menus must exist before UpdateCommandStates walks them; BuildMenus runs
    // again whenever a survey is applied.
    BuildWindow();
    SetCaption();
    BuildMenus();
    UpdateCommandStates();
}

CMainDlg::~CMainDlg()
{
    // ShutDown closes every report window and releases the survey; the popups are plain heap
    // objects kept in m_menus and deleted here.
    ShutDown();
    qDeleteAll(m_menus);
}

void CMainDlg::BuildWindow()
{
    setObjectName(QStringLiteral("mainDialog"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    QPalette background = palette();
    background.setColor(QPalette::Window, kDialogBackground);
    setPalette(background);
    setAutoFillBackground(true);

    // Survey caption: a left text, three centred lines and a right text.
    m_captionPanel = new CCaptionPanel(this);
    m_captionPanel->setObjectName(QStringLiteral("surveyCaption"));
    QPalette white = m_captionPanel->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    m_captionPanel->setPalette(white);
    // The panel's 14-pixel font: a line of margin above the three lines of text.
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPixelSize(14);
    // Four line heights plus 6 pixels: for a line height of 17 that is 74 pixels.
    m_captionPanel->setMinimumHeight(QFontMetrics(captionFont).height() * 4 + 6);

    // The base strip: the current respondent base as a link; a click lists the bases.
    m_baseStrip = new CPictureStatic(this);
    m_baseStrip->setObjectName(QStringLiteral("baseStrip"));
    m_baseStrip->setAutoFillBackground(true);
    m_baseStrip->setPalette(white);
    m_baseStrip->setMinimumHeight(m_baseStrip->fontMetrics().height() + 8);
    connect(m_baseStrip, &QAbstractButton::clicked, this, [this] { RunCommand(KMainCmd::BaseStrip); });

    auto *reports = new QGroupBox(QStringLiteral("Reports"), this);
    reports->setObjectName(QStringLiteral("reportsGroup"));
    auto *reportsLayout = new QGridLayout(reports);
    reportsLayout->setHorizontalSpacing(18);
    // Each inner list is a column of the grid and each entry a row, so a button's place comes from
    // its position in the table.
    const QList<QList<CMainButton>> columns = KMainDialog::ReportButtonColumns();
    for (int column = 0; column < columns.size(); ++column) {
        for (int row = 0; row < columns[column].size(); ++row) {
            const CMainButton &def = columns[column][row];
            QPushButton *button = MakeButton(def, reports);
            reportsLayout->addWidget(button, row, column);
            m_buttons.insert(def.id, button);
        }
    }
    auto *utilities = new QGroupBox(QStringLiteral("Utilities"), this);
    utilities->setObjectName(QStringLiteral("utilitiesGroup"));
    auto *utilitiesLayout = new QVBoxLayout(utilities);
    for (const CMainButton &def : KMainDialog::UtilityButtons()) {
        QPushButton *button = MakeButton(def, utilities);
        utilitiesLayout->addWidget(button);
        m_buttons.insert(def.id, button);
    }
    utilitiesLayout->addStretch(1);
    auto *groups = new QHBoxLayout;
    // The report group gets three times the width share of the utilities group.
    groups->addWidget(reports, 3);
    groups->addWidget(utilities, 1);

    auto *bottom = new QHBoxLayout;
    const QList<CMainButton> bottomButtons = KMainDialog::BottomButtons();
    for (int i = 0; i < bottomButtons.size(); ++i) {
        QPushButton *button = MakeButton(bottomButtons[i], this);
        // The stretch goes before the last bottom button only, pushing it to the right edge while
        // the others stay on the left.
        if (i + 1 == bottomButtons.size())
            bottom->addStretch(1);
        bottom->addWidget(button);
        m_buttons.insert(bottomButtons[i].id, button);
    }
    // Connected only after all three groups are built, so every button, hidden ones included,
    // sends its own id to RunCommand.
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
        const int id = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, id] { RunCommand(id); });
    }

    m_releaseDate = ReadOnlyLine(QStringLiteral("releaseDate"), this);
    m_supportNotice = ReadOnlyLine(QStringLiteral("supportNotice"), this);
    for (QLineEdit *edit : {m_releaseDate, m_supportNotice}) {
        QPalette plain = edit->palette();
        plain.setColor(QPalette::Base, kDialogBackground);
        edit->setPalette(plain);
    }
    m_releaseDate->setText(KConst::ReleaseDate);
    m_supportNotice->setText(KConst::SupportNotice);

    // Below the buttons: the logo on the left, the release date and support notice beside it.
    m_logoArea = new CLogoArea(m_logo, this);
    auto *notices = new QVBoxLayout;
    notices->addStretch(1);
    notices->addWidget(m_releaseDate);
    notices->addStretch(1);
    notices->addWidget(m_supportNotice);
    notices->addStretch(1);
    auto *foot = new QHBoxLayout;
    foot->addWidget(m_logoArea);
    foot->addLayout(notices, 1);
    // Spacing as wide as the logo on the right balances the logo on the left, so the notices sit
    // centred under the dialog.
    foot->addSpacing(m_logoArea->width());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(m_captionPanel);
    layout->addWidget(m_baseStrip);
    layout->addLayout(groups);
    layout->addLayout(bottom);
    layout->addLayout(foot);
}

void CMainDlg::AddToolTips()
{
    // Only buttons with tip text get a tool tip.
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
        const QString tip = KMainDialog::ToolTipText(it.key());
        if (!tip.isEmpty())
            AddToolTip(it.value(), tip);
    }
    AddToolTip(QStringLiteral("surveyCaption"), KMainDialog::ToolTipText(1032));
}

void CMainDlg::SetCaption()
{
    setWindowTitle(QStringLiteral("%1 %2 %3").arg(TitleCase(QStringLiteral("CORVANE")), QString(),
                                                   QString(KConst::ReleaseDate)));
}

// ---- Start-up and the survey ----------------------------------------------------------------

bool CMainDlg::Startup()
{
    SurveyChoice choice;
    m_settings.LoadCurrentSurvey(choice);
    m_record = CSurveyFileLocator::FromChoice(choice);
    // A run with nothing remembered is pointed at the start folder the application found before
    // Decide runs.
    CStartupPlan::OfferSampleFolder(m_record, m_services.sampleFolder);

    // The sibling case ends start-up at once, and a remembered survey is applied without asking.
    // Otherwise a cancelled choice also ends the program.
    switch (CStartupPlan::Decide(m_record, m_settings.GetNoChangeSurveyOnStartup())) {
    case CStartupPlan::HandOverToSibling:
        HandOverTo(KConst::SiblingProgramFileName);
        return false;
    case CStartupPlan::ApplyRemembered:
        ApplySurvey(m_record);
        RefreshSurveyDisplay();
        break;
    case CStartupPlan::ChooseSurvey:
        if (!ChooseSurvey(QString()))
            return false;
        break;
    }
    // Applying or choosing can end in done, for example when a failed read leads to a choice of
    // the other format, and a closed dialog must not go on to be shown.
    if (m_closed)
        return false;
    // The highlight is read only now, after ChooseSurvey may have cleared the saved one for a new
    // survey.
    m_settings.LoadReportOnMedia(m_highlight);
    return true;
}

void CMainDlg::HandOverTo(const QString &programFileName)
{
    CDocLauncher launcher(CDocLauncher::Program, QString(), Notifier(), *m_opener);
    launcher.Open(programFileName);
}

bool CMainDlg::ChooseSurvey(const QString &folderOverride)
{
    // The chooser works on a copy, so a cancelled choice leaves m_record as it was. With a folder
    // override, the path and the data folder both point at that folder and the stored list index
    // is kept.
    CSurveyFileLocator copy = m_record;
    if (!folderOverride.isEmpty()) {
        copy.surveyPath.SetPath(folderOverride);
        copy.dataFolder = folderOverride;
        copy.listIndex = m_settings.GetCurrentSurveyIndex();
    }
    bool native = true;
    // The chooser is parented to this dialog only once the dialog is visible; at start-up it
    // stands alone.
    const bool ok = m_chooser->Choose(copy, native, isVisible() ? this : nullptr);
    if (ok && !native) {
        // A survey of the other format goes to its own reader, and this program ends.
        m_settings.SaveCurrentSurvey(copy.ToChoice());
        m_settings.WriteCurrentSurveyIndex(copy.listIndex);
        HandOverTo(SiblingReaderFileName());
        done(QDialog::Accepted);
        return false;
    }
    // This must run before ApplySurvey, which saves the new choice over the remembered path it
    // compares against.
    ForgetHighlightOnSurveyChange(copy.surveyPath.GetPath());
    if (ok) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ApplySurvey(copy);
        QApplication::restoreOverrideCursor();
    }
    RefreshSurveyDisplay();
    // Cancelling returns false even while a survey is open. A chosen file that fails to load may
    // still return true when an earlier survey remains.
    return ok && m_survey;
}

void CMainDlg::ForgetHighlightOnSurveyChange(const QString &path)
{
    SurveyChoice remembered;
    m_settings.LoadCurrentSurvey(remembered);
    if (remembered.surveyPath != path) {
        m_highlight.Clear();
        m_settings.SaveReportOnMedia(m_highlight);
    }
}

void CMainDlg::ApplySurvey(const CSurveyFileLocator &record)
{
    // Report windows are closed first, even when the new file then fails to read and the old
    // survey stays.
    CloseAllReports();
    if (!LoadSurveyFile(record.surveyPath.GetPath()))
        return;
    ResetBase();
    m_record = record;
    // The data folder always follows the loaded survey's folder, whatever folder the chooser
    // started in.
    m_record.dataFolder = record.surveyPath.GetFolder();
    m_settings.SaveCurrentSurvey(m_record.ToChoice());
    m_settings.WriteCurrentSurveyIndex(m_record.listIndex);
    // Menus are rebuilt because the outside-ratings entry depends on the survey just loaded.
    BuildMenus();
    UpdateCommandStates();
}

bool CMainDlg::LoadSurveyFile(const QString &path)
{
    // The new survey is read before the current one is let go: a file that cannot be read
    // leaves the survey the user had, with its commands, in place.
    std::unique_ptr<CSurvey> opened;
    QString reason;
    {
        // Also at start-up, before this dialog shows: the busy window then stands on its own,
        // in the middle of the screen.
        const CBusyAnimationDlg busy(QStringLiteral("Loading Data..."), CBusyAnimationDlg::LoadingAnimation,
                                     isVisible() ? this : nullptr);
        try {
            opened = OpenSurvey(CSurveyPath(path), true);
        } catch (const CKelvoError &error) {
            reason = error.text();
        } catch (const std::exception &error) {
            reason = QString::fromLocal8Bit(error.what());
        }
    }
    if (opened) {
        // Only a successful read replaces the survey: CloseSurvey closes the windows and releases
        // the old survey before the new one is handed to the launcher.
        CloseSurvey();
        m_survey = std::move(opened);
        m_launcher.SetSurvey(m_survey.get());
        // The base becomes all adults, and the adults label is appended to the lines the
        // description already held.
        m_survey->AllAdults(m_launcher.Respondents());
        CBaseLabelDisplay &description = m_launcher.BaseDescription();
        QStringList lines;
        description.AppendLines(lines, false);
        lines.append(KConst::AdultsBaseLabel);
        description.SetNames(lines);
        UpdateCommandStates();
        return true;
    }
    // One message for the one failure: the reader's reason, when it gave one, then the file.
    const QString failed = QStringLiteral("Failed to Load: ") + path;
    Notifier().ShowMessage(reason.isEmpty() ? failed : reason + QStringLiteral("\n\n") + failed);
    // This runs only when no survey is open; otherwise the remembered choice still names the
    // survey in use.
    if (!m_survey)
        ForgetRememberedSurvey(path);
    // The user is offered the choice again after every failed read.
    ChooseSurvey(QString());
    return false;
}

void CMainDlg::ForgetRememberedSurvey(const QString &path)
{
    // With no survey open (at start-up) the remembered survey is the one that failed: kept, it
    // would fail again on every start. Its folder stays, so the choice opens there.
    SurveyChoice remembered;
    m_settings.LoadCurrentSurvey(remembered);
    // Only a remembered path equal to the failed one is cleared; another remembered survey stays.
    if (remembered.surveyPath != path)
        return;
    remembered.surveyPath.clear();
    m_settings.SaveCurrentSurvey(remembered);
}

void CMainDlg::ResetBase()
{
    if (!m_survey)
        return;
    // The base goes back to all adults and the description to one name: the first item of kind 0,
    // or none when the survey lists no such item.
    m_survey->AllAdults(m_launcher.Respondents());
    CItemList general;
    m_survey->ItemsOfKind(0, general);
    QStringList names;
    if (general.GetCount() > 0)
        names.append(general.GetName(0));
    CBaseLabelDisplay &description = m_launcher.BaseDescription();
    description = CBaseLabelDisplay();
    description.SetNames(names);
}

void CMainDlg::RefreshBaseStrip()
{
    CBaseLabelDisplay &description = m_launcher.BaseDescription();
    // Without a survey or a base, the strip is blank rather than showing an earlier base.
    if (!m_survey || description.GetBaseCount() < 1) {
        m_baseStrip->setText(QString());
        return;
    }
    // Build lays the description out for the strip itself before its caption is read.
    const CWidgetCaptionArea area(m_baseStrip);
    description.Build(&area, 0);
    m_baseStrip->setText(description.GetCaption());
}

void CMainDlg::ShowSurveyCaption()
{
    CSurveyHeader header;
    // Called only with a survey loaded; RefreshSurveyDisplay checks for one first.
    m_survey->HeaderTexts(header);
    m_captionTexts = header.Texts();
    // The five texts in their order: left, first centre line, right, second and third centre lines.
    m_captionPanel->SetTexts(header.headerLine1, header.headerLine2, header.surveyName, header.headerLine3,
                             header.headerLine4);
}

void CMainDlg::RefreshSurveyDisplay()
{
    if (!m_survey) {
        // Nothing of an earlier survey may stay on show once none is loaded.
        m_captionTexts.clear();
        m_captionPanel->SetTexts(QString(), QStringLiteral("No survey is open"), QString(), QString(), QString());
        m_baseStrip->setText(QString());
        return;
    }
    ShowSurveyCaption();
    RefreshBaseStrip();
    LoadLogo();
}

void CMainDlg::CloseAllReports()
{
    m_launcher.CloseAllReports();
}

void CMainDlg::CloseSurvey()
{
    // No window may outlive the survey it reads.
    CloseAllReports();
    // The launcher's pointer is cleared before the survey is released, so it never points at a
    // freed survey.
    m_launcher.SetSurvey(nullptr);
    m_survey.reset();
}

void CMainDlg::ShutDown()
{
    CloseAllReports();
    // Called from both done and the destructor; a second call finds nothing left to close.
    CloseSurvey();
}

void CMainDlg::done(int result)
{
    ShutDown();
    // From here on IsCommandAvailable refuses every command. The base class's done then ends the
    // dialog, and the application quits on its finished signal.
    m_closed = true;
    CToolTipDialog::done(result);
}

// ---- Menus and commands ------------------------------------------------------------------

void CMainDlg::BuildMenus()
{
    qDeleteAll(m_menus);
    m_menus.clear();
    // One entry depends on the survey: the outside-ratings report needs a data set for it.
    bool hasThirdPartyData = false;
    if (m_survey) {
        try {
            CThirdPartyData data;
            data.LoadForSurvey(*m_survey);
            hasThirdPartyData = data.IsLoaded();
        } catch (const CKelvoError &) {
            hasThirdPartyData = false;
        }
    }
    for (const CReportMenuDef &def : KMainDialog::ReportMenus(hasThirdPartyData)) {
        auto *menu = new CPopupMenu;
        menu->Create(this);
        menu->Menu()->setObjectName(QStringLiteral("reportMenu%1").arg(def.buttonId));
        for (const CReportMenuEntry &entry : def.entries) {
            // An entry id of 0 marks a separator.
            if (entry.id == 0)
                menu->AppendSeparator();
            else
                menu->AppendItem(entry.text, entry.id);
        }
        connect(menu, &CPopupMenu::Command, this, [this](int id) { RunCommand(id); });
        // Keyed by the button that opens the menu.
        m_menus.insert(def.buttonId, menu);
    }
}

CPopupMenu *CMainDlg::ReportMenu(int buttonId) const
{
    return m_menus.value(buttonId);
}

QAbstractButton *CMainDlg::CommandButton(int id) const
{
    return m_buttons.value(id);
}

QString CMainDlg::BaseStripText() const
{
    return m_baseStrip->text();
}

bool CMainDlg::IsCommandAvailable(int id) const
{
    // A closed dialog offers nothing, and a command that needs a survey is refused without one.
    if (m_closed)
        return false;
    if (KMainDialog::NeedsSurvey(id) && !m_survey)
        return false;
    // Media Day Analysis depends only on whether the Media Day report has a maker.
    if (id == KMainCmd::MediaDayAnalysis)
        return bool(ReportMakerFor(KMainCmd::MediaDayReport));
    // The buying-power ranker is the probe that decides whether the dialog opens.
    if (id == KMainCmd::BuyingPower)
        return bool(BuyingPowerReportMakerFor(KBuyingPowerCmd::Ranker));
    // A menu button is available when any of its entries is. The menus are taken with their
    // outside-ratings entries, so a button whose only available entry is the outside-ratings
    // report stays enabled.
    for (const CReportMenuDef &def : KMainDialog::ReportMenus(true)) {
        if (def.buttonId != id)
            continue;
        for (const CReportMenuEntry &entry : def.entries) {
            if (entry.id != 0 && IsCommandAvailable(entry.id))
                return true;
        }
        return false;
    }
    return IsBuiltUtility(id) || bool(ReportMakerFor(id)) || bool(QuickProfileCommandFor(id));
}

void CMainDlg::UpdateCommandStates()
{
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it)
        it.value()->setEnabled(IsCommandAvailable(it.key()));
    for (CPopupMenu *menu : std::as_const(m_menus)) {
        for (QAction *action : menu->Menu()->actions()) {
            // Separators carry no command id and are left as they are.
            if (!action->isSeparator())
                action->setEnabled(IsCommandAvailable(action->data().toInt()));
        }
    }
}

void CMainDlg::ShowMenu(int buttonId)
{
    if (CPopupMenu *menu = m_menus.value(buttonId))
        menu->TrackUnder(m_buttons.value(buttonId));
}

void CMainDlg::OpenReportOf(int id)
{
    m_launcher.OpenMadeReport(ReportMakerFor(id));
}

void CMainDlg::RunCommand(int id)
{
    // Every way in (buttons, menu entries and the base strip) is checked again here, so a stale
    // enabled state cannot run a command.
    if (!IsCommandAvailable(id))
        return;
    try {
        using namespace KMainCmd;
        switch (id) {
        case ChangeSurvey:
            // Reports close even if the choice is then cancelled.
            CloseAllReports();
            ChooseSurvey(QString());
            update();
            return;
        case AnotherFolder:
            ChooseFromAnotherFolder();
            return;
        case Preferences:
            EditPreferences();
            return;
        case KMainCmd::ManageSelections:
            ManageSelections();
            return;
        case KMainCmd::MixinOptions:
            ShowMixinOptions();
            return;
        case KMainCmd::BaseStrip:
            ShowBaseList();
            return;
        case KMainCmd::Base:
            ChangeBase();
            return;
        case KMainCmd::ReportOnMedia:
            ReportOnMedia();
            return;
        case KMainCmd::CreateCombos:
            CreateCombos();
            return;
        case CrossTab:
            ShowQuadrellReports();
            return;
        case BuyingPower:
            ShowBuyingPowerReports();
            return;
        case KMainCmd::UseSurveyLogo:
            UseSurveyLogo();
            return;
        case KMainCmd::SelectLogo:
            SelectNewLogoImage();
            return;
        case KMainCmd::DisableLogo:
            DisableLogo();
            return;
        case SurveyFacts:
            OpenSurveyFacts(m_record.surveyPath.GetPath(), Notifier(), *m_opener);
            return;
        case Help:
            OpenHelpPage(QStringLiteral("kelvo"), *m_opener, Notifier());
            return;
        case Quit:
            done(QDialog::Accepted);
            return;
        // IsCommandAvailable has already made sure the Media Day maker exists. A run error with
        // text is shown instead of the menu; an empty error text still lets the menu open.
        case MediaDayAnalysis: {
            // A probe report says whether the survey can run the Media Day reports.
            std::unique_ptr<CReportBase> probe =
                ReportMakerFor(MediaDayReport)(*m_survey, m_launcher.Respondents(), m_launcher.BaseDescription());
            QString message;
            if (probe->GetRunError(message) && !message.isEmpty()) {
                Notifier().ShowMessage(message);
                return;
            }
            ShowMenu(id);
            return;
        }
        default:
            break;
        }
        // Remaining ids are tried as menu buttons first, then as Quick Profile commands opened in
        // their slot, then as plain reports.
        if (m_menus.contains(id)) {
            ShowMenu(id);
            return;
        }
        if (const CQuickProfileCommand quick = QuickProfileCommandFor(id)) {
            m_launcher.OpenQuickProfile(quick.slot, quick.makeKind());
            return;
        }
        OpenReportOf(id);
    } catch (const CKelvoError &error) {
        Notifier().ShowMessage(error.text());
    } catch (const std::exception &error) {
        Notifier().ShowMessage(QString::fromLocal8Bit(error.what()));
    }
}

void CMainDlg::ShowQuadrellReports()
{
    // Its windows go into the program's registry: they close with the survey, not with it.
    CQuadrellReportsDlg dialog(m_survey.get(), m_logo, m_launcher.Respondents(), m_launcher.BaseDescription(),
                               m_registry, Notifier(), m_launcher.WindowFactory(), this);
    RunDialog(dialog);
}

void CMainDlg::ShowBuyingPowerReports()
{
    // A ranker over the survey says whether it has buying-power data; without it the help
    // page explains what the reports need.
    QString message;
    // The probe's run error is read into message; an empty message means the survey can run the
    // reports.
    BuyingPowerReportMakerFor(KBuyingPowerCmd::Ranker)(*m_survey, m_launcher.Respondents(),
                                                       m_launcher.BaseDescription())
        ->GetRunError(message);
    // The no-data text leads to the help page rather than to a message box.
    if (message == QLatin1String(CBuyingPowerReportBase::kNoDataMessage)) {
        OpenHelpPage(QStringLiteral("abp"), *m_opener, Notifier());
        return;
    }
    if (!message.isEmpty()) {
        Notifier().ShowMessage(message);
        return;
    }
    // Its windows go into the program's registry: they close with the survey, not with it.
    CBuyingPowerReportsDlg dialog(m_survey.get(), m_logo, m_launcher.Respondents(), m_launcher.BaseDescription(),
                                  m_registry, Notifier(), m_launcher.WindowFactory(), this);
    RunDialog(dialog);
}

void CMainDlg::ChooseFromAnotherFolder()
{
    if (!m_browser->Run(QStringLiteral("Please select the folder where the Kelvo data is located")))
        return;
    // The trailing separator makes ChooseSurvey's override read as a folder; the folder is also
    // kept in m_lastBrowsedFolder.
    m_lastBrowsedFolder = m_browser->GetFolder() + kPathSeparator;
    ChooseSurvey(m_lastBrowsedFolder);
}

int CMainDlg::RunDialog(QDialog &dialog)
{
    // An injected runner replaces exec, so callers get whatever result it returns.
    if (m_services.runDialog)
        return m_services.runDialog(dialog);
    // Modal to the main dialog only: the report windows stay usable.
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
}

void CMainDlg::EditPreferences()
{
    const QList<CPreferenceItem> items = PreferenceItems();
    const QList<bool> values = LoadPreferences(m_settings);
    CCheckOptionsDlg dialog(this);
    dialog.SetCaption(QStringLiteral("Preferences"));
    for (int i = 0; i < items.size(); ++i)
        dialog.AddOption(items[i].label, values.value(i));
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    QList<bool> chosen;
    for (const CPreferenceItem &item : items)
        chosen.append(dialog.GetValue(item.label));
    if (!SavePreferences(m_settings, chosen))
        Notifier().ShowMessage(m_settings.WriteFailedText());
}

void CMainDlg::ManageSelections()
{
    CSelectionFileSet kinds = CSelectionFileSet::ForSurvey(m_survey->FileTitle());
    CSelectionManagerDlg dialog(kinds, this, &Notifier());
    RunDialog(dialog);
}

void CMainDlg::ShowMixinOptions()
{
    CMixinOptionsDlg dialog(*m_survey, this, &Notifier());
    RunDialog(dialog);
}

void CMainDlg::ShowBaseList()
{
    QStringList names;
    m_launcher.BaseDescription().AppendLines(names, true);
    CQueryResultsDlg dialog(this, &Notifier());
    dialog.SetCaption(QStringLiteral("Currently Selected Respondent Bases"));
    dialog.SetSelectable(false);
    dialog.AddNames(names);
    RunDialog(dialog);
}

void CMainDlg::ChangeBase()
{
    // The open reports were computed on the old base.
    CloseAllReports();
    // The set and description are the launcher's own, so the chosen base is what later reports
    // read.
    CRespondentSet &set = m_launcher.Respondents();
    CBaseLabelDisplay &description = m_launcher.BaseDescription();
    bool chosen = false;
    if (m_services.selectBase) {
        chosen = m_services.selectBase(set, description);
    } else {
        CBaseTypeDlg dialog(m_survey.get(), true, this, &Notifier());
        dialog.setWindowModality(Qt::WindowModal);
        if (dialog.exec() == QDialog::Accepted) {
            dialog.TakeResult(set, description);
            chosen = true;
        }
    }
    // A cancelled choice leaves the old base, but the reports stay closed.
    if (chosen)
        RefreshBaseStrip();
    update();
}

void CMainDlg::ReportOnMedia()
{
    CReportOnMediaDlg dialog(m_survey.get(), this, &Notifier());
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // Only an accepted dialog changes the highlight, which is saved at once.
    dialog.GetMediaRef(m_highlight);
    m_settings.SaveReportOnMedia(m_highlight);
}

void CMainDlg::CreateCombos()
{
    CComboBuilderDlg dialog(m_survey.get(), this, &Notifier());
    RunDialog(dialog);
}

void CMainDlg::LoadLogo()
{
    QString path;
    // A survey logo takes the record's logo path; otherwise the user's image is used unless the
    // setting says none.
    if (m_settings.IsImageFromSurvey())
        path = m_record.GetLogoPath();
    else if (!m_settings.IsImageNone())
        path = m_settings.GetImagePath();
    if (path.isEmpty() || m_settings.IsImageNone())
        m_logo.Disable();
    else
        m_logo.LoadFile(path); // a missing file disables the logo
    DrawLogo();
}

void CMainDlg::DrawLogo()
{
    m_logoArea->update();
}

void CMainDlg::UseSurveyLogo()
{
    // The setting is stored even when the survey's logo file cannot be loaded.
    m_logo.LoadFile(m_record.GetLogoPath());
    m_settings.SetImageFromSurvey();
    DrawLogo();
}

void CMainDlg::SelectNewLogoImage()
{
    bool chosen = false;
    if (m_services.askLogoFile) {
        const QString path = m_services.askLogoFile();
        if (!path.isEmpty()) {
            m_logo.LoadFile(path);
            // A file that fails to load disables the logo, and the choice is then not saved.
            chosen = !m_logo.IsDisabled();
        }
    } else {
        chosen = m_logo.ChooseFile(this);
    }
    if (chosen)
        m_settings.SetUserImage(m_logo.GetPath());
    DrawLogo();
}

void CMainDlg::DisableLogo()
{
    m_settings.SetImageNone();
    m_logo.Disable();
    DrawLogo();
}
