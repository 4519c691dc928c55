#pragma once

#include "output/ReportPrinter.h"
#include "output/ui/ReportOutput.h"

class IShellOpener;

// Where the output commands of every report window reach outside the program: help pages go
// to the desktop, the print dialog is shown to the user, pictures are laid out for the default
// printer. Tests replace them.
namespace KReportDlgOutput {

// The opener of help pages; the desktop's unless set (null sets it back).
void SetHelpOpener(IShellOpener *opener);
IShellOpener &HelpOpener();
// Runs the print dialog instead of showing it (an empty runner shows it again).
void SetPrintDialogRunner(CReportOutput::DialogRunner runner);
const CReportOutput::DialogRunner &PrintDialogRunner();
// The page pictures are laid out for, instead of the default printer's (null: the default).
void SetPictureReference(const KPageMetrics *reference);
const KPageMetrics *PictureReference();

// The command ids of the output part of the window, in the order of the command table.
QList<int> CommandIds();

} // namespace KReportDlgOutput
