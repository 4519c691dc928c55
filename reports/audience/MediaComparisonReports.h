#pragma once

#include "report/ReportBase.h"
#include "selection/MediaComboList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The chosen media and combos of a comparison report as they stood after its last successful
// choice. A choice that fails after the user pressed OK puts them back, so the report goes on
// computing what it showed and never reads a position outside its list.
struct CComparedItems
{
    CItemList media;
    QList<uint> combos;
};

// Two media or combos side by side, target by target, with the difference of the second
// minus the first; one measure per page: persons, rating, audience composition and target
// index, of the cume and of the most-often audiences. Reports whose compared items are
// targets derive from it: they fill m_media (and m_chosenCombos) themselves and call
// ChooseTwoMedia, and get the computation, the cells, the selection lines and the footnote.
class CDoubleMediaReport : public CReportBase
{
public:
    CDoubleMediaReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // ---- Report base operations ----
    void FillCells() override;
    // The chosen targets and the combos' definition lines.
    int GetRowCount() const override;
    int GetTargetArity() override;
    int GetMediaArity() override;
    bool ChooseMedia() override;
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    // The cume audiences of both items, on every page.
    void GetExtraFootnote(QString &out) override;
    int GetGraphTableRows(int value) override;
    void PrepareCompute() override;

    // ---- Operations of the report ----
    // The current page's measure of the list item at that position in the target, and the
    // format it is shown in. The measure follows the page's position: 0 and 4 persons, 1 and 5
    // rating, 2 and 6 composition, any other index; pages with the most-often flag take the
    // items' most-often codes.
    virtual void ComputeCell(int position, int target, double &value, QString &format);
    // Exactly two items (media and combos together), then which of them is shown first. A
    // refused count puts back the items of the last successful choice.
    virtual bool ChooseTwoMedia();

    const CMediaComboList &MediaList() const { return m_mediaList; }
    int FirstItem() const { return m_firstItem; }
    int SecondItem() const { return m_secondItem; }

protected:
    // "Target", the two items' names and "Difference" (hidden at width 0 by option value 0).
    // A derived PrepareCompute may call it first and rewrite the heads.
    void BuildColumns();
    // Runs the selection (which fills m_media and m_chosenCombos) and ChooseTwoMedia. A report
    // that shows no pair yet asks again after a refused count, with the refused items ticked,
    // until two are chosen or the selection is cancelled; one that shows a pair keeps it.
    bool ChooseItems(const std::function<bool()> &select);

    CMediaComboList m_mediaList;
    int m_firstItem = 0;
    int m_secondItem = 1;
    // What the two items are, for the question which comes first.
    CSelectionRequest::Mode m_itemKind = CSelectionRequest::Media;

private:
    // The count is two; otherwise the message.
    bool AcceptsItemCount();
    // Which of the two items is shown first; the choice is then the last successful one.
    void AskFirstItem();

    CComparedItems m_lastChoice;
};

// One to five media or combos side by side in an order the user sets, target by target, one
// measure per page as in the double report, without a difference. Reports whose compared
// items are targets derive from it as from the double report, calling ChooseOrderedMedia.
class CMultiMediaComparisonReport : public CReportBase
{
public:
    static constexpr int MaxItems = 5;

    CMultiMediaComparisonReport(const CSurveyBase *survey, const CRespondentSet &base,
                                const CBaseLabelDisplay &bases);

    // ---- Report base operations ----
    void FillCells() override;
    int GetRowCount() const override;
    int GetTargetArity() override;
    int GetMediaArity() override;
    bool ChooseMedia() override;
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    // The audiences of the shown items, most-often ones on the most-often pages.
    void GetExtraFootnote(QString &out) override;
    // The note box has room for five lines.
    int GetNoteLineCount(bool withNote) override;
    int GetGraphTableRows(int value) override;
    void PrepareCompute() override;

    // ---- Operations of the report ----
    // One to five items, then their order. A refused count or a cancelled order puts back the
    // items and keeps the order of the last successful choice.
    virtual bool ChooseOrderedMedia();
    // The position of the first entry equal to the value, -1 when there is none.
    virtual int IndexOf(const QList<uint> &array, uint value);
    // As the double report's.
    virtual void ComputeCell(int position, int target, double &value, QString &format);

    const CMediaComboList &MediaList() const { return m_mediaList; }
    // Entry k is the list position of the item shown in media column k + 1.
    const QList<uint> &Order() const { return m_order; }

protected:
    // "Target" and one "Media k" column per shown item. A derived PrepareCompute may call it
    // first and rewrite the heads.
    void BuildColumns();
    // Runs the selection (which fills m_media and m_chosenCombos), then asks the order. A
    // report that shows no items yet asks again after a refused count, with the refused items
    // ticked, until one to five are chosen or the selection is cancelled; one that shows
    // items keeps them.
    bool ChooseItems(const std::function<bool()> &select);

    CMediaComboList m_mediaList;
    QList<uint> m_order;
    // What the items are, for the order question's heading.
    CSelectionRequest::Mode m_itemKind = CSelectionRequest::Media;

private:
    // One to five items; otherwise the message.
    bool AcceptsItemCount();
    // The order dialog over the chosen items; a cancelled or unusable order puts back the
    // last choice's items.
    bool OrderChosenItems();

    CComparedItems m_lastChoice;
};
