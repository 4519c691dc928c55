/*
 * Turns the composition report's table into a comparison of the market with one medium. The
 * constructor replaces the inherited pages with six: persons, composition and indexes, first cume
 * and then most often. PrepareCompute cuts the composition's columns to five and heads them for
 * the page. ComputeRows runs the composition's own ComputeRows, then fills the market, media and
 * difference vectors and the cell format from the page's kind. FillRows writes those vectors into
 * the grid, so ComputeRows must run first.
 */
#include "reports/audience/MarketComparisonReport.h"

namespace {

const QString kPersonsFormat = QStringLiteral("%5.0f");
const QString kPercentFormat = QStringLiteral("%3.1f");

// The text after the title's last blank: "Persons", "Composition" or "Indexes".
QString LastWord(const QString &title)
{
    // lastIndexOf gives -1 when the title has no blank, so the +1 returns the whole title; "Most
    // Often Indexes" gives "Indexes".
    return title.mid(title.lastIndexOf(QLatin1Char(' ')) + 1);
}

} // namespace

CMarketComparisonReport::CMarketComparisonReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                 const CBaseLabelDisplay &bases)
    : CCompositionReport(survey, base, bases)
{
    m_title = QStringLiteral("Composition Reports -- Comparison to Market Total");
    m_pages.RemoveAll();
    // IsPersonsPage and IsCompositionPage test page numbers, so these six pages must keep this
    // order.
    m_pages.AddPage(QStringLiteral("Cume Persons"), 0, 0);
    m_pages.AddPage(QStringLiteral("Cume Composition"), 0, 0);
    m_pages.AddPage(QStringLiteral("Cume Indexes"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often Persons"), 0, CPageList::MostOftenPage);
    m_pages.AddPage(QStringLiteral("Most Often Composition"), 0, CPageList::MostOftenPage);
    m_pages.AddPage(QStringLiteral("Most Often Indexes"), 0, CPageList::MostOftenPage);
}

CMarketComparisonReport::~CMarketComparisonReport() = default;

bool CMarketComparisonReport::IsStatisticalPage() const
{
    return true;
}

bool CMarketComparisonReport::IsPersonsPage() const
{
    const int page = m_pages.GetCurrentPage();
    return page == 0 || page == 3;
}

bool CMarketComparisonReport::IsCompositionPage() const
{
    const int page = m_pages.GetCurrentPage();
    return page == 1 || page == 4;
}

void CMarketComparisonReport::PrepareCompute()
{
    BuildColumns();
    // The word comes from the title of the page that GetPage returns for -1; "Cume Composition"
    // heads the columns "Market\nComposition" and "Media\nComposition".
    const QString word = LastWord(m_pages.GetPage(-1).text);
    // Any columns BuildColumns made past the fifth are dropped, and the five kept are rebuilt
    // below.
    m_columns.resize(5);
    m_columns[0] = CColumnItem(0.4, QStringLiteral("\nTarget"), 0, false);
    // The width scales with option value 1, so a value of 0 gives the respondents column no width.
    m_columns[1] = CColumnItem(m_options.GetValue(1) * 0.05, QStringLiteral("Resp.\nBase"), 1, false);
    m_columns[2] = CColumnItem(0.1, QStringLiteral("Market\n") + word, 1, false);
    m_columns[3] = CColumnItem(0.1, QStringLiteral("Media\n") + word, 1, false);
    m_columns[4] = CColumnItem(0.1, QStringLiteral("\nDifference"), 1, false);
}

void CMarketComparisonReport::ComputeRows()
{
    CCompositionReport::ComputeRows();
    const int rows = m_table.GetRowCount();
    m_market.clear();
    m_mediaValues.clear();
    m_difference.clear();
    const bool persons = IsPersonsPage();
    const bool composition = IsCompositionPage();
    // Composition pages show one decimal; persons and index pages show whole numbers.
    m_pageFormat = composition ? kPercentFormat : kPersonsFormat;
    for (int row = 0; row < rows; ++row) {
        // These defaults serve the index pages: the market is 100 and the medium is its index.
        // With a composition of 12.0 and a market percent of 10.0, the index is 120, so the
        // difference is 20.
        double market = 100.0;
        double media = m_table.GetValue(CCompositionTable::Index, row);
        if (persons) {
            market = m_table.GetValue(CCompositionTable::TargetPersons, row);
            media = m_table.GetValue(CCompositionTable::MediaPersons, row);
        } else if (composition) {
            market = m_table.GetValue(CCompositionTable::MarketPercent, row);
            media = m_table.GetValue(CCompositionTable::Composition, row);
        }
        m_market.append(market);
        m_mediaValues.append(media);
        // Unrounded: the shown difference may differ from the difference of the shown values.
        m_difference.append(media - market);
    }
}

int CMarketComparisonReport::FillRows()
{
    const int rows = m_table.GetRowCount();
    EnsureGridRows(rows);
    for (int row = 0; row < rows; ++row) {
        SetTextCell(row, 0, m_table.GetRowName(row), m_table.GetRowId(row));
        // Respondents are whole numbers on every page, whatever m_pageFormat is.
        SetNumberCell(row, 1, kPersonsFormat, m_table.GetValue(CCompositionTable::Respondents, row));
        SetNumberCell(row, 2, m_pageFormat, m_market.value(row));
        SetNumberCell(row, 3, m_pageFormat, m_mediaValues.value(row));
        SetNumberCell(row, 4, m_pageFormat, m_difference.value(row));
        // Equal figures are a difference of zero, not a missing figure; with neither figure
        // there is no difference to show.
        const bool figures = m_market.value(row) != 0.0 || m_mediaValues.value(row) != 0.0;
        // HasCell guards the grid in case it has fewer rows or columns than expected.
        if (figures && m_cells.HasCell(row, 4))
            m_cells.Cell(row, 4).ShowZero();
    }
    return rows;
}
