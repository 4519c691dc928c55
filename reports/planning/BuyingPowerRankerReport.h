#pragma once

#include "reports/planning/BuyingPowerReportBase.h"

#include <QList>
#include <QString>
#include <QStringList>

// One ranked line of the buying-power ranker: a chosen medium or combo, with the spenders of the
// chosen category in its audience and what they spend.
struct CBuyingPowerRankerRow
{
    QString name;
    // Spenders in the medium's audience within the base, and their weighted persons.
    int respondents = 0;
    double persons = 0.0;
    // Dollars per spender against the base's spenders, x 100, truncated.
    int index = 0;
    double totalDollars = 0.0;
    double dollarsPerSpender = 0.0;
    // What the page ranks and charts: the total dollars or the dollars per spender.
    double value = 0.0;
    // The position of the row's medium among the chosen media; -1 for a combo.
    int mediaIndex = -1;
};

using CBuyingPowerRankerRowArray = QList<CBuyingPowerRankerRow>;

// Ranks the chosen media and combos by what their audiences spend a year in one buying-power
// category: total dollars or dollars per spender, over the media's cume or most-often
// audiences. Pages 0 and 2 (even) show the total dollars, 1 and 3 the dollars per spender with
// an index against the whole base; pages 2 and 3 count the most-often audiences. Rows are
// sorted by the value, largest first; the definitions of the chosen combos follow them.
class CBuyingPowerRankerReport : public CBuyingPowerReportBase
{
public:
    CBuyingPowerRankerReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CBuyingPowerRankerReport() override;

    // ---- Report base operations ----
    void FillCells() override;
    int GetRowCount() const override;
    // "1.csr": the target choice of this report is remembered apart from the other reports'.
    void TargetSelectionFileName(QString &out) override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    // The heading strip takes one line more than the other reports'.
    int GetNoteLineCount(bool withNote) override;
    // Total dollars are charted in millions.
    int GetGraphValueDivisor() override;
    // The bar scale runs from 0 to the largest value of the page, without a limit.
    void FinishCompute() override;
    void PrepareCompute() override;

    // ---- Operations of the buying-power ranker ----
    virtual bool IsTotalPage() const;
    virtual bool IsAveragePage() const;
    // Appends the row of the audience of the codes (most-often codes are taken on a most-often
    // page); a row without spenders is left out while the filter is on.
    virtual void ComputeRow(const QList<uint> &codes, const QString &name, int mediaIndex);
    // A row per chosen medium in the order chosen, then a row per chosen combo.
    virtual void BuildRows();
    virtual void WriteCells();

    const CBuyingPowerRankerRowArray &Rows() const { return m_rows; }

    // Column of the values: after the index column on the average pages.
    int ValueColumn() const { return IsTotalPage() ? 3 : 4; }

protected:
    CBuyingPowerRankerRowArray m_rows;
};

// The buying-power ranker over radio stations with each station's persons adjusted to the
// survey's outside ratings data set. The total pages scale the dollars to the adjusted persons;
// the average pages keep the dollars per spender the survey gives.
class CMixinRankerReport : public CBuyingPowerRankerReport
{
public:
    CMixinRankerReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CMixinRankerReport() override;

    // Radio stations only, without combos.
    bool ChooseMedia() override;
    void BuildRows() override;
};
