#pragma once

#include "report/ReportHost.h"

#include <QList>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace KTest {

// A report host whose answers a test lines up in advance and which records what the report
// asked. Selections, bases, prompts and list choices are taken from queues in order; an empty
// queue answers Cancel (or No), as the null host does.
class CScriptedReportHost : public IReportHost
{
public:
    // One scripted answer to a selection: accepted or cancelled, with the reply the report
    // reads either way.
    struct SelectionAnswer
    {
        bool accept = true;
        CSelectionReply reply;
    };
    // One scripted answer to a base edit: the function rewrites the set and description and
    // returns whether the base changed.
    using BaseEdit = std::function<bool(const CSurveyBase &, CRespondentSet &, CBaseLabelDisplay &, bool)>;

    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override;
    bool EditRespondentBase(const CSurveyBase &survey, CRespondentSet &base,
                            CBaseLabelDisplay &description, bool allowZipBases) override;
    bool PromptText(const QString &caption, QString &text) override;
    int ChooseFromList(const QString &caption, const QStringList &names) override;
    bool ChooseRange(const QString &caption, const QStringList &labels, CRange &range) override;
    void ShowItemList(const QString &caption, const QStringList &names) override
    {
        itemLists.append({caption, names});
    }
    bool EditScheduleRow(const CScheduleRowRequest &request, CScheduleRowReply &reply) override;
    bool ChooseCostPointObjective(CCostPointReply &reply) override;
    bool EditZarnData(const CZarnDataRequest &request, CZarnDataReply &reply) override;
    bool EditCampaignSettings(const CCalculatorValues &request, CCalculatorValues &reply) override;
    int ChooseFirstMedia(const QString &first, const QString &second, CSelectionRequest::Mode items) override;
    bool ChooseOrder(const QStringList &names, QList<uint> &order, CSelectionRequest::Mode items) override;
    void ShowMessage(const QString &text) override { messages.append(text); }
    bool AskYesNo(const QString &text) override;
    void BeginProgress(const QString &text, int steps) override;
    void StepProgress() override { ++progressSteps; }
    void EndProgress() override { ++progressEnds; }
    void BeginBusy() override { ++busyDepth; ++busyCount; }
    void EndBusy() override { --busyDepth; }
    QList<int> GetGridRows(bool selectedOnly) const override;
    const ICaptionArea *GetCaptionArea() const override { return captionArea; }
    void RequestClose() override { ++closeRequests; }
    void RequestRecompute() override { ++recomputeRequests; }

    // Answers, taken in order.
    QList<SelectionAnswer> selections;
    QList<BaseEdit> baseEdits;
    QList<QString> prompts;   // a null QString answers Cancel
    QList<int> listChoices;
    QList<std::optional<CRange>> ranges; // std::nullopt answers Cancel
    QList<int> firstMediaChoices;      // 0, 1, or -1 for a question closed without a choice
    QList<QList<uint>> orders;         // an empty order answers Cancel
    QList<bool> yesNo;
    // Schedule row edits and cost-per-point objectives; an empty answer is Cancel.
    QList<std::optional<CScheduleRowReply>> scheduleRows;
    QList<std::optional<CCostPointReply>> costPoints;
    // Edits of a medium's buying values; an empty answer is Cancel.
    QList<std::optional<CZarnDataReply>> zarnData;
    // Campaign settings: the three percentages typed (gross margin, customers, advertising),
    // confirmed with OK as the dialog does; an empty answer is Cancel.
    QList<std::optional<std::array<double, 3>>> campaignPercents;
    // The grid: its rows in order, and which of them are selected.
    QList<int> gridRows;
    QList<int> selectedRows;
    const ICaptionArea *captionArea = nullptr;

    // What the report asked.
    QList<CSelectionRequest> selectionRequests;
    // The greyed-candidate flags of each request as they were when it was asked (empty when
    // none were given); the request itself only points at the report's flags.
    QList<CFlagArray> lowBaseFlags;
    QStringList messages;
    // Each list shown: its caption and its names.
    QList<std::pair<QString, QStringList>> itemLists;
    QStringList questions;
    QStringList promptCaptions;
    QStringList listCaptions;
    // Each range question: its caption, its labels and the range it preselected.
    struct RangeQuestion
    {
        QString caption;
        QStringList labels;
        CRange preselected;
    };
    QList<RangeQuestion> rangeQuestions;
    QList<CScheduleRowRequest> scheduleRowRequests;
    int costPointRequests = 0;
    QList<CZarnDataRequest> zarnDataRequests;
    QList<CCalculatorValues> campaignRequests;
    QList<QStringList> firstMediaNames; // the two names of each first-media question
    QList<CSelectionRequest::Mode> firstMediaKinds; // and whether they name media or targets
    QList<QStringList> orderNames;      // the names of each order question
    QList<CSelectionRequest::Mode> orderKinds; // and whether they name media or targets
    QStringList progressTexts;
    int progressSteps = 0;
    int progressEnds = 0;
    int busyDepth = 0;
    int busyCount = 0;
    int closeRequests = 0;
    int recomputeRequests = 0;
};

} // namespace KTest
