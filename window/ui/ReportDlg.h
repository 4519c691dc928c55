#pragma once

#include "common/ui/PopupMenu.h"
#include "report/ReportController.h"
#include "report/ReportControllerView.h"
#include "window/ui/ReportDlgBase.h"

#include <QHash>
#include <QList>
#include <QRect>

#include <functional>
#include <memory>

class CCheckOptionsDlg;
class CFindDlg;
class CFiveColumnListBox;
class CFindDlgState;
class CReportBase;
class CReportGraph;
class CReportDlgHost;
class CReportGrid;
class CReportGraphView;
class CReportInfoBox;
class ICaptionArea;
class CWidgetCaptionArea;
class IUserNotifier;
class QLabel;
class QVBoxLayout;

// The window of a report: the button rows, the report's heading, the summary list of reports
// that have one, the grid and the note box. It owns the report through a report controller,
// forwards its commands to it and redraws when the controller says so. It is modeless: one
// window per report, hidden (not destroyed) when the user closes it; the launcher destroys it.
//
// Every command of its buttons and menus goes through RunCommand, which catches any error a
// command raises, shows its text and abandons the command. Commands that other files of the
// window add (printing, clipboard, export, help, graphs) are registered with AddCommand from
// AddOutputCommands and AddGraphCommands; their buttons are shown only when their command is.
class CReportDlg : public CReportDlgBase, public IReportControllerView
{
    Q_OBJECT
public:
    // Takes the report. The base description and the logo are copied; surveyFlag is the
    // survey's internet-media flag. Questions to the user go to dialogs over the window and
    // messages to the notifier (the program's when null); a dialog host, when given, answers
    // all of them instead.
    CReportDlg(std::unique_ptr<CReportBase> report, const CBaseLabelDisplay &bases, const CLogoImage &logo,
               bool surveyFlag, IReportHost *dialogs = nullptr, IUserNotifier *notifier = nullptr,
               QWidget *parent = nullptr);
    ~CReportDlg() override;

    // The first showing: the outside ratings notice, the media and target choice, the options
    // and the first computation. A declined choice closes the window without a message; an
    // error is shown and closes it. Returns whether the window is open (and shown).
    bool Open();

    // Runs a command of the window's buttons and menus. An error is shown; nothing ends.
    void RunCommand(int id) override;

    CReportController &Controller() { return *m_controller; }
    CReportBase &Report();
    IReportHost &Host();
    bool HasInternetMedia() const { return m_surveyFlag; }

    // The grid's rows as table rows in the grid's order (the top row left out), all of them
    // or the selected ones.
    QList<int> GridTableRows(bool selectedOnly) const;
    // The box the base description is fitted to; null when the window has none.
    const ICaptionArea *CaptionArea() const;

    // Controls and menus.
    CReportInfoBox *InfoBox() const { return m_infoBox; }
    // The screen areas a newly opened Find box keeps clear of.
    QList<QRect> FindKeepClearAreas() const;
    CReportGrid *Grid() const { return m_grid; }
    QLabel *NoteBox() const { return m_noteBox; }
    CFiveColumnListBox *SummaryList() const { return m_summaryList; }
    CPopupMenu &PageMenu() { return m_pageMenu; }
    CPopupMenu &GenderMenu() { return m_genderMenu; }
    // The options menu; null when the options button runs the options dialog.
    CPopupMenu *OptionsMenu() const { return m_optionsMenu.get(); }
    CFindDlg *FindDialog() const { return m_findDlg; }
    // The graph area over the grid; null for a report without graphs.
    CReportGraphView *GraphView() const { return m_graphView; }

    // A command added by another part of the window; it replaces any earlier handler of the id.
    void AddCommand(int id, std::function<void()> handler);
    bool HasCommand(int id) const { return m_commands.contains(id); }
    // The graphs of the graph view, as printed; none for a report without graphs.
    virtual QList<CReportGraph *> PrintedGraphs() const;

    // ---- IReportControllerView ----
    void OnRecomputed() override;
    void ShowGridView() override;
    void RestoreGrid() override;
    void SetGridLines(bool show) override;
    void ChooseLogo() override;
    void SelectGridRow(int position) override;
    void OnPagesChanged() override;
    void OnBasesChanged() override;
    void OnClosed() override;
    // The graph view's part (ReportDlgGraph.cpp).
    void SetGraphKind(int kind) override;
    void RunGraphCommand(int command) override;
    void ComputeAllPages() override;
    void UpdateStackedItem() override;

protected:
    // The options dialog with the controller's items; on OK the ticks are applied. The dialog
    // is made by MakeOptionsDialog (tests answer it).
    virtual void RunOptionsDialog();
    // Runs the dialog modally; true for OK.
    virtual bool ExecOptionsDialog(CCheckOptionsDlg &dialog);

    void AddToolTips() override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    void PlaceWindow();
    void BuildPopupMenus();
    void ApplyVisibility();
    void ShowControl(int id, bool show);
    void MatchButtonWidths();
    // The description box is as tall as the report's selection and heading lines ask.
    void SizeInfoBox();
    void ShowError(const QString &text);
    void RunWindowCommand(int id);
    void OnFind();
    void OnFindNext();
    // The commands of the output and graph parts of the window (their own files).
    void AddOutputCommands();
    void AddGraphCommands();

    std::unique_ptr<CReportDlgHost> m_host;
    std::unique_ptr<CReportController> m_controller;
    IUserNotifier *m_notifier = nullptr;
    bool m_surveyFlag = false;
    QHash<int, std::function<void()>> m_commands;

    QVBoxLayout *m_layout = nullptr;
    CReportInfoBox *m_infoBox = nullptr;
    std::unique_ptr<CWidgetCaptionArea> m_captionArea;
    CFiveColumnListBox *m_summaryList = nullptr;
    CReportGrid *m_grid = nullptr;
    QLabel *m_noteBox = nullptr;
    CFindDlg *m_findDlg = nullptr;
    CReportGraphView *m_graphView = nullptr;
    std::unique_ptr<CFindDlgState> m_findState;

    CPopupMenu m_genderMenu;
    CPopupMenu m_pageMenu;
    std::unique_ptr<CPopupMenu> m_optionsMenu;
};
