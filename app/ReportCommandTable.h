#pragma once

#include "report/ReportCommands.h"
#include "reports/ReportCatalog.h"

#include <functional>
#include <memory>

class CQuickProfileKind;

// The reports the main dialog's commands make, from the table of every report. A command
// without a maker is shown disabled.
ReportMaker ReportMakerFor(int commandId);

// The reports the Quadrell Reports dialog's buttons make; a button without a maker is shown
// disabled.
ReportMaker QuadrellReportMakerFor(int buttonId);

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
