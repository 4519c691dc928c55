#pragma once

#include "report/ReportHost.h"

#include <memory>

class CBusyAnimationDlg;
class CProgressDlg;
class CReportDlg;
class IUserNotifier;

// The host of a report shown in a report window. The window answers what only it knows (the
// grid's rows, the description box, close and recompute requests). The questions to the user
// (selections, bases, prompts, list choices) open the program's dialogs over the window, and
// messages and yes/no questions go through the notifier; when the window is given a dialog
// host (tests give a scripted one), all of those, and the progress and busy indication, go
// to it instead.
class CReportDlgHost : public IReportHost
{
public:
    CReportDlgHost(CReportDlg &window, IUserNotifier &notifier, IReportHost *dialogs);
    ~CReportDlgHost() override;
    CReportDlgHost(const CReportDlgHost &) = delete;
    CReportDlgHost &operator=(const CReportDlgHost &) = delete;

    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override;
    bool EditRespondentBase(const CSurveyBase &survey, CRespondentSet &base, CBaseLabelDisplay &description,
                            bool allowZipBases) override;
    bool PromptText(const QString &caption, QString &text) override;
    int ChooseFromList(const QString &caption, const QStringList &names) override;
    bool ChooseRange(const QString &caption, const QStringList &labels, CRange &range) override;
    void ShowItemList(const QString &caption, const QStringList &names) override;
    // Opens the row edit next to the clicked row, which is selected alone while it is open.
    bool EditScheduleRow(const CScheduleRowRequest &request, CScheduleRowReply &reply) override;
    bool ChooseCostPointObjective(CCostPointReply &reply) override;
    bool EditZarnData(const CZarnDataRequest &request, CZarnDataReply &reply) override;
    // Its Help opens the page through the window's help opener.
    bool EditCampaignSettings(const CCalculatorValues &request, CCalculatorValues &reply) override;
    int ChooseFirstMedia(const QString &first, const QString &second, CSelectionRequest::Mode items) override;
    // "Use Original Order" keeps the order given (true); Escape cancels.
    bool ChooseOrder(const QStringList &names, QList<uint> &order, CSelectionRequest::Mode items) override;
    void ShowMessage(const QString &text) override;
    bool AskYesNo(const QString &text) override;
    void BeginProgress(const QString &text, int steps) override;
    void StepProgress() override;
    void EndProgress() override;
    void BeginBusy() override;
    void EndBusy() override;
    QList<int> GetGridRows(bool selectedOnly) const override;
    const ICaptionArea *GetCaptionArea() const override;
    void RequestClose() override;
    void RequestRecompute() override;

private:
    CReportDlg &m_window;
    IUserNotifier &m_notifier;
    IReportHost *m_dialogs;
    std::unique_ptr<CProgressDlg> m_progress;
    std::unique_ptr<CBusyAnimationDlg> m_busy;
    int m_busyDepth = 0;
};
