/*
 * Maps command and button ids to report makers by asking the shared catalog under the dialog the
 * id belongs to. It also maps the two Quick Profile commands to a registry slot and a kind
 * factory.
 */
#include "app/ReportCommandTable.h"

#include "app/ReportWindowRegistry.h"
#include "report/ReportCommands.h"
#include "reports/profile/QuickProfileKind.h"

ReportMaker ReportMakerFor(int commandId)
{
    return CatalogMakerFor(EReportDialog::Main, commandId);
}

ReportMaker QuadrellReportMakerFor(int buttonId)
{
    return CatalogMakerFor(EReportDialog::Quadrell, buttonId);
}

ReportMaker BuyingPowerReportMakerFor(int commandId)
{
    return CatalogMakerFor(EReportDialog::BuyingPower, commandId);
}

CQuickProfileCommand QuickProfileCommandFor(int commandId)
{
    switch (commandId) {
    case KMainCmd::MediaQuickProfile:
        return {CReportWindowRegistry::MediaQuickProfile,
                [] { return std::unique_ptr<CQuickProfileKind>(std::make_unique<CQuickMediaKind>()); }};
    case KMainCmd::TargetQuickProfile:
        return {CReportWindowRegistry::TargetQuickProfile,
                [] { return std::unique_ptr<CQuickProfileKind>(std::make_unique<CQuickTargetKind>()); }};
    // Any other id gives slot -1 and an empty factory, so the command tests false.
    default:
        return {};
    }
}
