#pragma once

#include "report/DoubleVector.h"
#include "reports/audience/CompositionReport.h"

#include <QString>

// The composition of one medium (or combo) set beside the market's: for every chosen target
// the market's figure, the medium's figure and their difference, for persons, composition
// and index, cume and most often.
//
// Pages 0 to 2 "Cume Persons", "Cume Composition", "Cume Indexes", 3 to 5 the same for the
// most-often audience. Five columns: the target, its respondents, and the market, media and
// difference columns headed with the last word of the page's title.
class CMarketComparisonReport : public CCompositionReport
{
public:
    CMarketComparisonReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CMarketComparisonReport() override;

    // The composition's columns cut to five and headed for the page.
    void PrepareCompute() override;
    // Always true: the composition's own steps see the statistical layout.
    bool IsStatisticalPage() const override;
    // The composition's rows, then the market, media and difference of each row for the
    // page's kind.
    void ComputeRows() override;
    int FillRows() override;

    // Pages 0 and 3 compare persons, 1 and 4 compositions, the others indexes.
    virtual bool IsPersonsPage() const;
    virtual bool IsCompositionPage() const;

    // ---- Read by tests ----
    const QString &PageFormat() const { return m_pageFormat; }
    const CDoubleVector &MarketValues() const { return m_market; }
    const CDoubleVector &MediaValues() const { return m_mediaValues; }
    const CDoubleVector &Differences() const { return m_difference; }

protected:
    // The printf format of the current page's value cells.
    QString m_pageFormat;
    // One value per table row.
    CDoubleVector m_market;
    CDoubleVector m_mediaValues;
    CDoubleVector m_difference;
};
