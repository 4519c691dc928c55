/*
 * Builds the buying-power launcher dialog from a table of buttons; two of the buttons open popups
 * made by MakePopup. Every button click and popup entry funnels into RunCommand. RunCommand shows
 * the popup for a popup button; any other id gets its maker from BuyingPowerReportMakerFor and
 * goes to the launcher. Outside ratings are read once in the constructor, and whether they loaded
 * decides if the popups get their outside-ratings entry. Button states are fixed at construction
 * from which makers exist.
 */
#include "app/ui/BuyingPowerReportsDlg.h"

#include "app/ReportCommandTable.h"
#include "common/KelvoError.h"
#include "common/ui/PopupMenu.h"
#include "survey/Survey.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// One button of the column: the command id it sends, its label and its object name.
struct ButtonDef
{
    int id;
    const char *text;
    const char *objectName;
};

// The buttons top to bottom.
const ButtonDef kButtons[] = {
    {CBuyingPowerReportsDlg::ExpenditureButton, "Buying Power Report", "buyingPowerReportButton"},
    {KBuyingPowerCmd::AdBudgetCalculator, "Annual Ad Budget Calculator", "adBudgetCalculatorButton"},
    {KBuyingPowerCmd::ComboBuilder, "Combo Builder Report", "comboBuilderButton"},
    {KBuyingPowerCmd::ReorderCombo, "Re-Orderable Combo Builder", "reorderComboButton"},
    {KBuyingPowerCmd::AdCampaignPlanner, "Ad Campaign Planner", "adCampaignPlannerButton"},
    {KBuyingPowerCmd::Quadrell, "Quadrell Report", "quadrellButton"},
    {KBuyingPowerCmd::Multimarket, "Aggregated Multimarket Report", "multimarketButton"},
    {CBuyingPowerReportsDlg::RankerButton, "Ranker Report", "rankerButton"},
};

// A popup of the plain report and, with outside ratings, its outside-ratings version; an entry
// without a report is disabled.
std::unique_ptr<CPopupMenu> MakePopup(QWidget *owner, const QString &objectName, const QString &plainText,
                                      int plainId, bool withMixin, const QString &mixinText, int mixinId)
{
    auto menu = std::make_unique<CPopupMenu>();
    menu->Create(owner);
    menu->Menu()->setObjectName(objectName);
    menu->AppendItem(plainText, plainId);
    menu->AppendItemIf(withMixin, mixinText, mixinId);
    // An entry is enabled only when a report maker exists for its command id.
    for (QAction *action : menu->Menu()->actions())
        action->setEnabled(bool(BuyingPowerReportMakerFor(action->data().toInt())));
    return menu;
}

} // namespace

CBuyingPowerReportsDlg::CBuyingPowerReportsDlg(const CSurvey *survey, const CLogoImage &logo,
                                               const CRespondentSet &respondents,
                                               const CBaseLabelDisplay &description, CReportWindowRegistry &registry,
                                               IUserNotifier &notifier, IReportWindowFactory *factory,
                                               QWidget *parent)
    : QDialog(parent), m_launcher(registry, notifier), m_logo(logo)
{
    setWindowTitle(QStringLiteral("Annual Buying Power Reports"));
    setObjectName(QStringLiteral("buyingPowerReportsDialog"));
    m_launcher.SetSurvey(survey);
    m_launcher.SetLogo(&m_logo);
    m_launcher.SetWindowFactory(factory);
    m_launcher.Respondents() = respondents;
    m_launcher.BaseDescription() = description;
    if (survey) {
        try {
            m_outsideRatings.LoadForSurvey(*survey);
        } catch (const CKelvoError &) {
            // An unreadable ratings set offers no outside-ratings entries.
        }
    }
    // Read after the load attempt: a failed or skipped load leaves the set unloaded, so both
    // popups get only their plain entry.
    const bool withMixin = m_outsideRatings.IsLoaded();
    m_expenditureMenu = MakePopup(this, QStringLiteral("buyingPowerReportMenu"),
                                  QStringLiteral("&Kelvo Buying Power Report"), KBuyingPowerCmd::Expenditure,
                                  withMixin, QStringLiteral("Third Party Mix-In Buying Power Report"),
                                  KBuyingPowerCmd::MixinExpenditure);
    m_rankerMenu = MakePopup(this, QStringLiteral("rankerReportMenu"),
                             QStringLiteral("&Kelvo Buying Power Ranker Report"), KBuyingPowerCmd::Ranker, withMixin,
                             QStringLiteral("Third Party Mix-In Buying Power Ranker Report"),
                             KBuyingPowerCmd::MixinRanker);
    // Chosen popup entries are run like button clicks, through RunCommand.
    for (CPopupMenu *menu : {m_expenditureMenu.get(), m_rankerMenu.get()})
        connect(menu, &CPopupMenu::Command, this, [this](int id) { RunCommand(id); });

    auto *column = new QVBoxLayout;
    column->setSpacing(12);
    for (const ButtonDef &def : kButtons) {
        auto *button = new QPushButton(QString::fromLatin1(def.text), this);
        button->setObjectName(QString::fromLatin1(def.objectName));
        button->setAutoDefault(false);
        // The popups must exist before this loop, since a popup button's state is taken from its
        // entries.
        CPopupMenu *popup = Popup(def.id);
        // A button is enabled when its own id has a maker or, for a popup button, when any popup
        // entry is enabled. For example, the ranker button stays usable when only the
        // outside-ratings ranker has a maker.
        bool enabled = bool(BuyingPowerReportMakerFor(def.id));
        if (popup) {
            for (QAction *action : popup->Menu()->actions())
                enabled = enabled || action->isEnabled();
        }
        button->setEnabled(enabled);
        // The id is copied so each lambda sends its own button's command.
        const int id = def.id;
        connect(button, &QPushButton::clicked, this, [this, id] { RunCommand(id); });
        column->addWidget(button);
        // Kept by command id so that RunCommand can place a popup under its button and the
        // multimarket row can be hidden below.
        m_buttons.insert(def.id, button);
    }
    // A single-market survey has nothing to aggregate; the column closes up.
    if (!survey || !survey->IsMultiMarket())
        m_buttons.value(KBuyingPowerCmd::Multimarket)->hide();
    auto *quit = new QPushButton(QStringLiteral("Quit"), this);
    quit->setObjectName(QStringLiteral("quitButton"));
    // Every other button has auto-default off, so Enter goes to Quit, which accepts the dialog.
    quit->setDefault(true);
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(quit);
    column->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(120, 24, 120, 24);
    layout->addStretch();
    layout->addLayout(column);
    layout->addStretch();
}

CBuyingPowerReportsDlg::~CBuyingPowerReportsDlg() = default;

CPopupMenu *CBuyingPowerReportsDlg::Popup(int buttonId) const
{
    if (buttonId == ExpenditureButton)
        return m_expenditureMenu.get();
    if (buttonId == RankerButton)
        return m_rankerMenu.get();
    return nullptr;
}

void CBuyingPowerReportsDlg::RunCommand(int id)
{
    if (CPopupMenu *popup = Popup(id)) {
        // The popup is placed under the button with the same id; nothing opens until an entry is
        // chosen.
        popup->TrackUnder(m_buttons.value(id));
        return;
    }
    // Any other id goes straight to the launcher with its maker, which may be empty for an id
    // without a report.
    m_launcher.OpenMadeReport(BuyingPowerReportMakerFor(id));
}
