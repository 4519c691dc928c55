#pragma once

#include "reports/planning/BuyingPowerExpenditureReport.h"

// The expenditure computation over demographic groups in place of a medium: for each chosen
// buying-power category, the spenders' respondents and what those of them in any of the chosen
// groups (the primary selection) spend, in total and per spender, with the two summary lines.
class CBuyingPowerQuadrellReport : public CBuyingPowerExpenditureReport
{
public:
    CBuyingPowerQuadrellReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CBuyingPowerQuadrellReport() override;

    // The primary groups among the survey's demographic items, any number of them, asked as a
    // primary choice and remembered in "1.tgt"; no combos.
    bool ChooseMedia() override;
    // Base persons, the primary groups' share of them and their persons.
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    int GetValueColumn(int graph) override;
    void GetPageTitle(QString &out, int page) override;
    void PrepareCompute() override;
    // The summary values in the total and average columns of the four.
    void WriteCells() override;
    void WriteRecordCells(int row, const CExpenditureRow &record) override;
};

// Every local market of a national survey (its demographic items of kind 10) with its
// respondents and what they spend in one buying-power category, in total and per spender, and
// a "TOTALS" line over all markets. The markets are taken without a question.
class CAggregatedMultimarketReport : public CBuyingPowerQuadrellReport
{
public:
    static constexpr const char *kNoMarketsMessage = "ERROR: Missing Local Markets from the National Report";

    CAggregatedMultimarketReport(const CSurveyBase *survey, const CRespondentSet &base,
                                 const CBaseLabelDisplay &bases);
    ~CAggregatedMultimarketReport() override;

    void FillCells() override;
    int GetRowCount() const override;
    // One category, remembered in "1.tgt"; the markets are not chosen.
    int GetTargetArity() override;
    int GetMediaArity() override;
    // The survey's local markets become the chosen media; without any the report says so and
    // does not run.
    bool ChooseMedia() override;
    void GetSelectionLines(QStringList &out) override;
};
