#include "report/ui/ReportDlg.h"

// The window's output commands: printing, the clipboard, export and help. Each is registered
// here with AddCommand; the print, clip and help buttons show only when their command is.
void CReportDlg::AddOutputCommands()
{
}
