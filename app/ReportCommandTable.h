#pragma once

#include <functional>
#include <memory>

class CBaseLabelDisplay;
class CQuickProfileKind;
class CReportBase;
class CRespondentSet;
class CSurvey;

// Makes the report of a main dialog command from the current survey, respondent base and
// its description.
using ReportMaker = std::function<std::unique_ptr<CReportBase>(const CSurvey &survey, const CRespondentSet &base,
                                                               const CBaseLabelDisplay &description)>;

// The reports the main dialog's commands make. A command without a maker (its report is not
// part of the program yet) is shown disabled. Each report adds its line to the table.
ReportMaker ReportMakerFor(int commandId);

// The buttons of the Quadrell Reports dialog, by their identifiers.
namespace KQuadrellButton {
enum : int {
    CrossTarget = 1190,
    DoubleTarget = 32957,
    MultiTarget = 1192,
    ZipCode = 1193,
    Age = 32960,
    Income = 1195,
    HomeValue = 1196,
    MilesDriven = 1197,
};
} // namespace KQuadrellButton

// The reports the Quadrell Reports dialog's buttons make; a button without a maker is shown
// disabled.
ReportMaker QuadrellReportMakerFor(int buttonId);

// The commands of the Annual Buying Power Reports dialog: its report buttons and the entries
// of its two popup menus.
namespace KBuyingPowerCmd {
enum : int {
    Expenditure = 32990,
    MixinExpenditure = 32991,
    Ranker = 32992,
    MixinRanker = 32993,
    AdBudgetCalculator = 1191,
    Quadrell = 1190,
    Multimarket = 1192,
    AdCampaignPlanner = 1193,
    ComboBuilder = 1195,
    ReorderCombo = 1196,
};
} // namespace KBuyingPowerCmd

// The reports the Annual Buying Power Reports dialog's commands make; a command without a
// maker is shown disabled.
ReportMaker BuyingPowerReportMakerFor(int commandId);

// The Quick Profile of a main dialog command: the window slot it opens in and the kind it
// profiles. Not a report of the table above: its window computes its own figures.
struct CQuickProfileCommand
{
    int slot = -1;
    std::function<std::unique_ptr<CQuickProfileKind>()> makeKind;
    explicit operator bool() const { return bool(makeKind); }
};
CQuickProfileCommand QuickProfileCommandFor(int commandId);
