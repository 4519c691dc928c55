#pragma once

#include "reports/planning/BuyingPowerReportBase.h"
#include "survey/SurveyBase.h"

#include <QList>
#include <QString>
#include <QStringList>

// One line of the expenditure report: a buying-power category with the persons of the market
// and of the medium's audience who spend in it and what the latter spend. The two summary
// lines keep their value in marketPersons.
struct CExpenditureRow
{
    QString name;
    // Spenders within the base: weighted persons and respondents.
    double marketPersons = 0.0;
    int respondents = 0;
    // Weighted persons of the spenders who are in the medium's audience.
    double mediaPersons = 0.0;
    // The category's dollars over those spenders, indexed against all spenders of the base.
    ItemStatsRecord stats;
};

using CExpenditureRowArray = QList<CExpenditureRow>;

// What the audience of one medium (or one combo) spends a year in each chosen buying-power
// category: the spenders of the market and of the audience, the audience's total dollars and
// dollars per spender, and an index against the market's dollars per spender. Two pages: the
// cume audience and the most-often audience. Below the categories a blank line, "TOTAL
// EXPENDITURES" (the sum of the total dollars) and "AVERAGE EXPENDITURES" (the mean of the
// dollars per spender). The graphs show the dollars per spender or, toggled, the total
// dollars in millions.
class CBuyingPowerExpenditureReport : public CBuyingPowerReportBase
{
public:
    // Columns of the grid.
    enum Column { NameColumn = 0, RespondentsColumn, MarketColumn, MediaColumn, TotalColumn, AverageColumn, IndexColumn };

    CBuyingPowerExpenditureReport(const CSurveyBase *survey, const CRespondentSet &base,
                                  const CBaseLabelDisplay &bases);
    ~CBuyingPowerExpenditureReport() override;

    // ---- Report base operations ----
    void FillCells() override;
    int GetRowCount() const override;
    // Any number of categories, one medium or combo.
    int GetTargetArity() override;
    int GetMediaArity() override;
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    int GetValueColumn(int graph) override;
    // The page's title with its last word replaced by the graphed values' name.
    void GetPageTitle(QString &out, int page) override;
    int GetGraphValueDivisor() override;
    void PrepareCompute() override;

    // ---- Operations of the expenditure report ----
    // A blank line, "TOTAL EXPENDITURES" and "AVERAGE EXPENDITURES" after the categories.
    virtual void AddSummaryRows();
    virtual QString GetTargetName(int i);
    virtual int MapTargetIndex(int i);
    // A line per chosen category over the primary selection's audience (its most-often
    // audience on the most-often page).
    virtual void ComputeRows();
    virtual void WriteCells();
    // Writes the cells of one category line.
    virtual void WriteRecordCells(int row, const CExpenditureRow &record);

    const CExpenditureRowArray &Rows() const { return m_rows; }

protected:
    // Writes every line: the categories, a blank line, the total dollars in one column and the
    // average dollars per spender in another, then the definitions of the chosen combos.
    void WriteRecords(int totalColumn, int averageColumn);

    CExpenditureRowArray m_rows;
};

// The expenditure report over one radio station with the station's persons adjusted to the
// survey's outside ratings data set and the total dollars rescaled to them. A category whose
// adjusted persons exceed its market persons is left out, and the summary lines are taken over
// the categories left.
class CMixinExpenditureReport : public CBuyingPowerExpenditureReport
{
public:
    CMixinExpenditureReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CMixinExpenditureReport() override;

    // Radio stations only, without combos.
    bool ChooseMedia() override;
    // The media heading with the station's persons adjusted.
    void GetHeadingInfo(QStringList &out) override;
    void ComputeRows() override;
};
