#include "reports/audience/MarketIndexMultiMediaReport.h"

CMarketIndexMultiMediaReport::CMarketIndexMultiMediaReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                           const CBaseLabelDisplay &bases)
    : CRankerReport(survey, base, bases)
{
    m_title = QStringLiteral("Market Index, Multiple Media Single Target Report");

    // The market line, cell by cell as the Ranker's columns lie; its last cell has no column.
    CCellRow &market = m_options.TopRow();
    market.clear();
    market.SetTag(0);
    market.append(MakeTextCell(QString(), -1));
    market.append(MakeTextCell(QStringLiteral(" MARKET INDEX = 100"), -1));
    market.append(MakeTextCell(QStringLiteral("100.0"), 100));
    // The composition column shows one decimal in every row, the market's included.
    market.append(MakeTextCell(QStringLiteral("100.0"), 100));
    market.append(CReportCell(QStringLiteral("%3.0f"), 100));
    market.append(CReportCell(QStringLiteral("%3.0f"), 100));
    CReportCell highlighted = MakeTextCell(QString(), 0);
    highlighted.MarkCell();
    market.append(highlighted);

    // The Ranker's constructor built its own pages; these replace them.
    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Cume Index"), 0, CPageList::IndexPage);
    m_pages.AddPage(QStringLiteral("Most Often Index"), 0, CPageList::MostOftenPage | CPageList::IndexPage);
    m_pages.SetCurrentPage(0);
}

int CMarketIndexMultiMediaReport::GetGraphItemCount()
{
    return CRankerReport::GetGraphItemCount() + 1;
}

void CMarketIndexMultiMediaReport::BuildPages(bool) {}
