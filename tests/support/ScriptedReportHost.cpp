/*
 * Plays back answers a test lined up, one queue per kind of question, and records what the report
 * asked. Most methods first append the request, caption or names to a record list, then take the
 * front of their queue. An empty queue, a queued null string, std::nullopt or empty order cancels:
 * the output argument stays as passed and the result is false, -1 or No. Answers are used in call
 * order, so a test lines up one for each question of that kind it expects.
 */
#include "tests/support/ScriptedReportHost.h"

namespace KTest {

bool CScriptedReportHost::RunSelection(const CSelectionRequest &request, CSelectionReply &reply)
{
    selectionRequests.append(request);
    // Copies the flags the request points at as they stand during the call, so later changes to
    // the report's flags leave the record alone; a request without flags records an empty array.
    lowBaseFlags.append(request.lowBaseFlags ? *request.lowBaseFlags : CFlagArray());
    // With nothing queued, the reply stays as the caller passed it and the selection counts as
    // cancelled.
    if (selections.isEmpty())
        return false;
    // The reply goes back whatever the answer: a dialog closed to change the minimum or to
    // load a project says so in its reply.
    const SelectionAnswer answer = selections.takeFirst();
    reply = answer.reply;
    return answer.accept;
}

bool CScriptedReportHost::EditRespondentBase(const CSurveyBase &survey, CRespondentSet &base,
                                             CBaseLabelDisplay &description, bool allowZipBases)
{
    // Base edits are not recorded. An empty queue cancels and leaves the set and description
    // untouched.
    if (baseEdits.isEmpty())
        return false;
    // The scripted function writes straight into the caller's set and description, and its result
    // says whether the base changed.
    return baseEdits.takeFirst()(survey, base, description, allowZipBases);
}

bool CScriptedReportHost::PromptText(const QString &caption, QString &text)
{
    promptCaptions.append(caption);
    if (prompts.isEmpty())
        return false;
    const QString answer = prompts.takeFirst();
    // Only a null string cancels; an empty but non-null string is an answer of no text.
    if (answer.isNull())
        return false;
    text = answer;
    return true;
}

int CScriptedReportHost::ChooseFromList(const QString &caption, const QStringList &)
{
    listCaptions.append(caption);
    return listChoices.isEmpty() ? -1 : listChoices.takeFirst();
}

bool CScriptedReportHost::ChooseRange(const QString &caption, const QStringList &labels, CRange &range)
{
    // Recorded before the answer overwrites the range, so the record keeps what the report
    // preselected.
    rangeQuestions.append({caption, labels, range});
    if (ranges.isEmpty())
        return false;
    const std::optional<CRange> answer = ranges.takeFirst();
    if (!answer)
        return false;
    range = *answer;
    return true;
}

bool CScriptedReportHost::EditScheduleRow(const CScheduleRowRequest &request, CScheduleRowReply &reply)
{
    scheduleRowRequests.append(request);
    // A queued std::nullopt cancels just as an empty queue does.
    const std::optional<CScheduleRowReply> answer = scheduleRows.isEmpty() ? std::nullopt : scheduleRows.takeFirst();
    if (answer)
        reply = *answer;
    return answer.has_value();
}

bool CScriptedReportHost::EditZarnData(const CZarnDataRequest &request, CZarnDataReply &reply)
{
    zarnDataRequests.append(request);
    const std::optional<CZarnDataReply> answer = zarnData.isEmpty() ? std::nullopt : zarnData.takeFirst();
    if (answer)
        reply = *answer;
    return answer.has_value();
}

bool CScriptedReportHost::EditCampaignSettings(const CCalculatorValues &request, CCalculatorValues &reply)
{
    campaignRequests.append(request);
    if (campaignPercents.isEmpty())
        return false;
    const std::optional<std::array<double, 3>> answer = campaignPercents.takeFirst();
    if (!answer)
        return false;
    // The reply starts as a copy of the request, so values the script does not type are kept; the
    // three percentages go into their rows and Recalculate runs on the result.
    reply = request;
    reply.Set(CCalculatorValues::kMarginRow, (*answer)[0]);
    reply.Set(CCalculatorValues::kCustomerRow, (*answer)[1]);
    reply.Set(CCalculatorValues::kAdvertisingRow, (*answer)[2]);
    reply.Recalculate();
    return true;
}

bool CScriptedReportHost::ChooseCostPointObjective(CCostPointReply &reply)
{
    // Only counted, since the question carries no request.
    ++costPointRequests;
    const std::optional<CCostPointReply> answer = costPoints.isEmpty() ? std::nullopt : costPoints.takeFirst();
    if (answer)
        reply = *answer;
    return answer.has_value();
}

int CScriptedReportHost::ChooseFirstMedia(const QString &first, const QString &second,
                                          CSelectionRequest::Mode items)
{
    firstMediaNames.append({first, second});
    firstMediaKinds.append(items);
    return firstMediaChoices.isEmpty() ? -1 : firstMediaChoices.takeFirst();
}

bool CScriptedReportHost::ChooseOrder(const QStringList &names, QList<uint> &order, CSelectionRequest::Mode items)
{
    orderNames.append(names);
    orderKinds.append(items);
    if (orders.isEmpty())
        return false;
    const QList<uint> answer = orders.takeFirst();
    // An empty queued order cancels, so an empty list cannot be scripted as a chosen order.
    if (answer.isEmpty())
        return false;
    order = answer;
    return true;
}

bool CScriptedReportHost::AskYesNo(const QString &text)
{
    questions.append(text);
    return yesNo.isEmpty() ? false : yesNo.takeFirst();
}

void CScriptedReportHost::BeginProgress(const QString &text, int)
{
    // The step count is dropped; StepProgress and EndProgress count steps and ends on their own.
    progressTexts.append(text);
}

QList<int> CScriptedReportHost::GetGridRows(bool selectedOnly) const
{
    // Returns one of two scripted lists; nothing ties selectedRows to gridRows.
    return selectedOnly ? selectedRows : gridRows;
}

} // namespace KTest
