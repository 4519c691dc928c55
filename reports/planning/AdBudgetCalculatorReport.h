#pragma once

#include "report/CalculatorValues.h"
#include "reports/planning/BuyingPowerRankerReport.h"

// The Annual Ad Budget Calculator: what the spenders of one category in one medium's audience
// spend a year (c0) and how many of them the medium reaches (c3), taken from the buying-power
// ranker's first row, turned into an advertising budget by three percentages the user gives in
// the campaign settings. The page lists the nine lines, label and value, one blank line before
// each; the "Customization" page asks for the percentages again and goes back to the list.
class CAdBudgetCalculatorReport : public CBuyingPowerRankerReport
{
public:
    static constexpr int kLineCount = 18;
    static constexpr int kCustomizationPage = 1;

    CAdBudgetCalculatorReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CAdBudgetCalculatorReport() override;

    // ---- Report base operations ----
    int GetMediaArity() override;
    // The categories, then the campaign settings over zeroed values.
    bool ChooseTargets() override;
    void GetSelectionLines(QStringList &out) override;
    int GetPageRowCount() const override;
    // The Customization page runs the settings and turns back to the list; the page has a label
    // and a value column.
    void PrepareCompute() override;

    // ---- Buying-power ranker operations ----
    void WriteCells() override;

    // Takes c0 and c3 from the first ranker row (0 without one) and lets the user edit the
    // percentages; Cancel keeps the percentages and the figures that follow from them.
    virtual void RunSettings();

    const CCalculatorValues &Values() const { return m_values; }

private:
    CCalculatorValues m_values;
};
