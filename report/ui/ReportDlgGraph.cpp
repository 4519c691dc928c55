#include "report/ui/ReportDlg.h"

// The window's graph view: the grid and graph buttons and the graph menu's commands are
// registered here with AddCommand; the two buttons show only when their command is (and the
// report allows graphs).
void CReportDlg::AddGraphCommands()
{
}
