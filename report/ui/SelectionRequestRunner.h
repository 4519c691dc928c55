#pragma once

struct CSelectionReply;
struct CSelectionRequest;
class CSelectionDlg;
class QWidget;

// Answers a report's media or target selection request with the selection dialog: what the
// report window's host calls from IReportHost::RunSelection. True for OK, with the reply
// filled; after Cancel the reply still says whether the user asked to change the low-base
// minimum (and the new one) or to load a project.
bool RunSelectionRequest(const CSelectionRequest &request, CSelectionReply &reply, QWidget *parent = nullptr);

// The same steps over a dialog made by the caller (tests hand in a scripted one). The dialog
// is configured from the request and run once.
bool RunSelectionRequest(CSelectionDlg &dialog, const CSelectionRequest &request, CSelectionReply &reply);
