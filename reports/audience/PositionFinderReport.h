#pragma once

#include "report/ReportBase.h"

#include <QList>
#include <QString>
#include <QStringList>

// One medium's measure in one target with its rank among the compared media: rank 1 is the
// highest value; media with equal values share a rank and carry the mark "~".
struct CRankedValue
{
    double value = 0.0;
    char mark = ' ';
    int rank = 1;

    // One more medium ranks above this one when its value is larger; an equal value (equal to
    // nine significant digits) marks both as tied, for the rest of the target's comparisons.
    void Compare(const CRankedValue &other);
    // Whether no compared medium has a figure here (all are zero): there is no position,
    // rather than a tie for the first.
    bool IsUnranked() const { return value == 0.0 && rank == 1; }
    // The rank with thousands separators, followed by the mark: "1 ", "3~"; "*" when unranked.
    void FormatRank(QString &out) const;
};

// One medium's rating and index of its cume and its most-often audience in one target.
struct CPositionMeasures
{
    struct Half
    {
        CRankedValue rating;
        CRankedValue index;
        int code = 0;
    };
    Half cume;
    Half mostOften;
};

// Where the primary medium stands among up to fifty chosen media, target by target: its cume
// and most-often ratings and indexes, and its rank in each of the four among the chosen
// media. The chosen media are named in the window's summary list.
class CPositionFinderReport : public CReportBase
{
public:
    CPositionFinderReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // ---- Report base operations ----
    void FillCells() override;
    int GetRowCount() const override;
    int GetTargetArity() override;
    int GetMediaArity() override;
    // Between MinMediaCount and MaxMediaCount media, asking again after a wrong count, then
    // the primary medium among them. A choice that fails after OK puts back the media and the
    // primary medium of the last successful choice.
    bool ChooseMedia() override;
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    // The names of all chosen media, in their chosen order.
    void OnComputed(QStringList &lines) override;
    int GetNoteLineCount(bool withNote) override;
    int GetGraphTableRows(int value) override;
    void PrepareCompute() override;

    // ---- Operations of the report ----
    // The rating and index of one half of the measures: the half's audience in the target
    // set over the target persons, and its composition in the target over the target's
    // percent of the market (mp) of the medium's persons.
    virtual void ComputeMeasures(const CRespondentSet &targetSet, double targetPersons, double mediumPersons,
                                 double marketPercent, CPositionMeasures::Half &half);
    virtual int MinMediaCount();
    virtual int MaxMediaCount();
    // Every row for the medium at that position of the primary list, ranked against the
    // other chosen media.
    virtual void ComputeAll(int primaryPosition);
    // The count media of the primary list, chosen among the chosen media; asks again while
    // another number is chosen.
    virtual bool ChoosePrimaryMedium(int count);
    virtual void FillRow(int row, const CPositionMeasures &measures);
    // The weighted persons of the base with the cume code and with the most-often code.
    virtual void GetMediumPersons(const CPositionMeasures &measures, double &cume, double &mostOften);
    // The cume code and its most-often code.
    virtual void SetCodes(int code, CPositionMeasures &measures);

    const CItemList &PrimaryList() const { return m_primary; }

protected:
    // Puts back the media and primary list of the last successful choice; false.
    bool RestoreChoice();
    // Keeps the media and primary list as the last successful choice; true.
    bool KeepChoice();
    // The name cell of the row's target.
    void SetTargetCell(int row);
    // The four rank cells of the measures from the column on: cume rating, most-often rating,
    // cume index, most-often index.
    void SetRankCells(int row, int column, const CPositionMeasures &measures);

    CItemList m_primary;

private:
    CItemList m_lastMedia;
    CItemList m_lastPrimary;
};

// Two media, each ranked against the other, in two groups of four rank columns shown in the
// order the user picks.
class CDoubleMediaPositionFinder : public CPositionFinderReport
{
public:
    CDoubleMediaPositionFinder(const CSurveyBase *survey, const CRespondentSet &base,
                               const CBaseLabelDisplay &bases);

    void FillCells() override;
    // Exactly two media, then which of them is shown first.
    bool ChooseMedia() override;
    void GetSelectionLines(QStringList &out) override;
    void PrepareCompute() override;
    void FillRow(int row, const CPositionMeasures &measures) override;

    int FirstItem() const { return m_firstItem; }
    int SecondItem() const { return m_secondItem; }

private:
    int m_columnOffset = 0;
    int m_firstItem = 0;
    int m_secondItem = 1;
};
