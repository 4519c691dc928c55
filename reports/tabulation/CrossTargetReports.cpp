/*
 * Builds three reports that compare targets rather than media. The cross target report gathers its
 * candidate targets at construction. On each compute, PrepareCompute lays out the columns for the
 * current page and records in m_valueCell, m_valueColumn and m_valueFormat where the page's value
 * goes, which table column supplies it and how it is formatted. FillRows reads those fields on
 * pages 2 and 3, so it must follow PrepareCompute for the same page. The double and multi target
 * reports restrict the choice to targets, drop combos and head their columns from the page's
 * measure.
 */
#include "reports/tabulation/CrossTargetReports.h"

#include "common/Numbers.h"
#include "survey/SurveyBase.h"

#include <algorithm>

namespace {

// printf-style formats: respondent counts and persons with no decimals (persons padded to width
// five), percents with one decimal.
const QString kCountFormat = QStringLiteral("%3.0f");
const QString kPercentFormat = QStringLiteral("%3.1f");
const QString kPersonsFormat = QStringLiteral("%5.0f");

// The page titles of a comparison of primary targets: "<name> -- <measure>".
void AddTargetComparisonPages(CPageList &pages, const QString &name)
{
    // Clearing first replaces any pages the base constructor added, so the four measures sit at
    // pages 0 to 3 in this order. The double report's head table and the multi report's title
    // parsing both depend on that order.
    pages.RemoveAll();
    for (const char *measure : {"Persons", "Horizontal Percent", "Vertical Percent", "Target Index"})
        pages.AddPage(name + QStringLiteral(" -- ") + QLatin1String(measure), 0, 0);
}

} // namespace

// ---- Cross Target ----

CCrossTargetReport::CCrossTargetReport(const CSurveyBase *survey, const CRespondentSet &base,
                                       const CBaseLabelDisplay &bases)
    : CCompositionReport(survey, base, bases)
{
    m_title = QStringLiteral("Quadrell Reports");
    // Both the primary and the row targets come from the survey's target-like items: kinds 15
    // to 38 and the demographic kinds, in survey order.
    CItemList all;
    // The survey's whole item list is read and filtered here, at construction.
    m_survey->AllItems(all, 0);
    // Cleared first so the candidates hold only this filter's matches, not anything the base
    // constructor put there.
    m_targetCandidates.RemoveAll();
    for (int i = 0; i < all.GetCount(); ++i) {
        const int kind = static_cast<int>(all.GetKind(i));
        if (m_survey->IsKind15to38(kind) || m_survey->IsDemographicKind(kind))
            m_targetCandidates.AddFrom(all, i);
    }
    m_options.SetText(2, QStringLiteral("Primary"));
    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Cross Target Statistical"), 0, 0);
    m_pages.AddPage(QStringLiteral("Cross Target Horizontal Percent"), 0, 0);
    m_pages.AddPage(QStringLiteral("Cross Target Vertical Percent"), 0, 0);
    // Only the last page passes CPageList::IndexPage as its flag; the other three pass 0.
    m_pages.AddPage(QStringLiteral("Cross Target Target Index"), 0, CPageList::IndexPage);
}

bool CCrossTargetReport::ChooseMedia()
{
    return ChoosePrimaryTarget();
}

void CCrossTargetReport::GetHeadingInfo(QStringList &out)
{
    GetTargetHeadingLines(out);
}

void CCrossTargetReport::PrepareCompute()
{
    BuildColumns();
    // Whatever BuildColumns produced is cut or padded to five and overwritten. Column 1's width is
    // 0.05 times option 1's value, so a value of 2 gives 0.1 and a value of 0 gives zero width.
    m_columns.resize(5);
    m_columns[0] = CColumnItem(0.4, QStringLiteral("\nTarget"), 0, false);
    m_columns[1] = CColumnItem(0.05 * m_options.GetValue(1), QStringLiteral("Resp.\nBase"), 1, false);
    m_columns[2] = CColumnItem(0.1, QStringLiteral("Base\nPersons"), 1, false);
    m_columns[3] = CColumnItem(0.1, QStringLiteral("Primary\nPersons"), 1, false);
    m_columns[4] = CColumnItem(0.1, QStringLiteral("Horizontal\nPercent"), 1, false);
    // Percent is the default value format; only the index page switches to the whole-number
    // persons format.
    m_valueFormat = kPercentFormat;
    switch (m_pages.GetCurrentPage()) {
    // Page 0 shows every measure in fixed cells (5 vertical percent, 6 index), and FillRows writes
    // those directly, not through m_valueCell.
    case 0:
        m_valueCell = 5;
        m_valueColumn = CCompositionTable::Composition;
        m_columns.append(CColumnItem(0.1, QStringLiteral("Vertical\nPercent"), 1, false));
        m_columns.append(CColumnItem(0.05, QStringLiteral("Target\nIndex"), 1, false));
        break;
    case 1:
        // On page 1 column 4 already holds the horizontal percent. FillRows copies the rating into
        // cell 5 itself, so these fields are not read on this page.
        m_valueCell = 4;
        m_valueColumn = CCompositionTable::Index;
        m_columns.append(CColumnItem(0.2, 1));
        break;
    case 2:
        m_valueCell = 4;
        m_valueColumn = CCompositionTable::Composition;
        // Column 4 is retitled because FillRows overwrites cell 4 with the page's value on pages 2
        // and 3.
        m_columns[4] = CColumnItem(0.1, QStringLiteral("Vertical\nPercent"), 1, false);
        m_columns.append(CColumnItem(0.2, 1));
        break;
    default:
        m_valueCell = 4;
        m_valueColumn = CCompositionTable::Index;
        // Every page from 3 up lands here: the index, shown without decimals.
        m_valueFormat = kPersonsFormat;
        m_columns[4] = CColumnItem(0.05, QStringLiteral("Target\nIndex"), 1, false);
        m_columns.append(CColumnItem(0.2, 1));
        break;
    }
}

int CCrossTargetReport::FillRows()
{
    // The heading's target persons are the primary's persons in the base.
    m_targetPersons = m_mediaPersons;
    const int page = m_pages.GetCurrentPage();
    const int rows = m_table.GetRowCount();
    EnsureGridRows(rows);
    for (int row = 0; row < rows; ++row) {
        // Reads one table column for the current row.
        auto value = [&](int column) { return m_table.GetValue(column, row); };
        SetTextCell(row, 0, m_table.GetRowName(row), m_table.GetRowId(row));
        // Cells 1 to 4 are written on every page; pages 2 and 3 then overwrite cell 4 below.
        SetNumberCell(row, 1, kCountFormat, value(CCompositionTable::Respondents));
        SetNumberCell(row, 2, kPersonsFormat, value(CCompositionTable::TargetPersons));
        SetNumberCell(row, 3, kPersonsFormat, value(CCompositionTable::MediaPersons));
        SetNumberCell(row, 4, kPercentFormat, value(CCompositionTable::Rating));
        if (page == 0) {
            SetNumberCell(row, 5, kPercentFormat, value(CCompositionTable::Composition));
            SetNumberCell(row, 6, kPersonsFormat, value(CCompositionTable::Index));
        } else if (page == 1) {
            // The horizontal percent again, in the bar column appended for page 1.
            SetNumberCell(row, 5, kPercentFormat, value(CCompositionTable::Rating));
        } else {
            // The page's value, then the same value again in the bar column.
            SetNumberCell(row, m_valueCell, m_valueFormat, value(m_valueColumn));
            // With m_valueCell at 4 this replaces the horizontal percent written above. On page 3,
            // for example, cells 4 and 5 both get the index formatted "%5.0f".
            SetNumberCell(row, m_valueCell + 1, m_valueFormat, value(m_valueColumn));
        }
    }
    return rows;
}

// ---- Double Target ----

CDoubleTargetReport::CDoubleTargetReport(const CSurveyBase *survey, const CRespondentSet &base,
                                         const CBaseLabelDisplay &bases)
    : CDoubleMediaReport(survey, base, bases)
{
    m_title = QStringLiteral("Double Target Quadrell Reports");
    m_options.SetText(2, QStringLiteral("Primary"));
    m_itemKind = CSelectionRequest::Targets;
    AddTargetComparisonPages(m_pages, QStringLiteral("Double Target Report"));
}

bool CDoubleTargetReport::ChooseMedia()
{
    // The primaries are targets: no combos take part.
    return ChooseItems([this] {
        // The selection gets 2 and option 2's caption, which the constructor set to "Primary". On
        // false the lambda returns before clearing, so a cancelled choice leaves m_chosenCombos
        // untouched.
        if (!RunPrimarySelection(2, m_options.GetText(2), m_media))
            return false;
        m_chosenCombos.clear();
        return true;
    });
}

void CDoubleTargetReport::PrepareCompute()
{
    BuildColumns();
    // One row per page (persons, horizontal, vertical, index) and one column per target, matching
    // the page order AddTargetComparisonPages sets.
    static const char *const heads[][2] = {
        {"\nTarget 1\nPersons", "\nTarget 2\nPersons"},
        {"Target 1\nHorizontal\nPercent", "Target 2\nHorizontal\nPercent"},
        {"Target 1\nVertical\nPercent", "Target 2\nVertical\nPercent"},
        {"\nTarget 1\nIndex", "\nTarget 2\nIndex"}};
    // Clamping keeps the row index in range: page 5 reads row 3, and a negative page reads row 0.
    const int page = std::clamp(m_pages.GetCurrentPage(), 0, 3);
    // Four columns replace BuildColumns' result: targets, Target 1, Target 2 and the difference.
    m_columns.resize(4);
    m_columns[0] = CColumnItem(0.4, QStringLiteral("\n\nTargets"), 0, false);
    m_columns[1] = CColumnItem(0.1, QLatin1String(heads[page][0]), 1, false);
    m_columns[2] = CColumnItem(0.1, QLatin1String(heads[page][1]), 1, false);
    // The difference column's width is 0.1 times option 0's value, so a value of 0 gives it zero
    // width.
    m_columns[3] = CColumnItem(0.1 * m_options.GetValue(0), QStringLiteral("\n\nDifference"), 1, false);
}

// ---- Multi Target ----

CMultiTargetReport::CMultiTargetReport(const CSurveyBase *survey, const CRespondentSet &base,
                                       const CBaseLabelDisplay &bases)
    : CMultiMediaComparisonReport(survey, base, bases)
{
    // The pages take the given name, not m_title, so setting the title afterwards does not change
    // them.
    AddTargetComparisonPages(m_pages, QStringLiteral("Multi Target Report"));
    m_title = QStringLiteral("Multi Target Report");
    m_options.SetText(2, QStringLiteral("Primary"));
    m_itemKind = CSelectionRequest::Targets;
}

bool CMultiTargetReport::ChooseMedia()
{
    return ChooseItems([this] {
        // MaxItems caps the primaries, and the caption here is fixed rather than taken from option
        // 2's text.
        if (!RunPrimarySelection(MaxItems, QStringLiteral("Primary Selection"), m_media))
            return false;
        m_chosenCombos.clear();
        return true;
    });
}

void CMultiTargetReport::PrepareCompute()
{
    BuildColumns();
    QString title;
    GetPageTitle(title, m_pages.GetCurrentPage());
    // The measure is the title after "-- ", with blanks turned into line breaks. For example,
    // "Multi Target Report -- Horizontal Percent" gives "Horizontal\nPercent"; a title without the
    // dash is used whole.
    const qsizetype dash = title.indexOf(QLatin1String("-- "));
    const QString measure = (dash >= 0 ? title.mid(dash + 3) : title).replace(QLatin1Char(' '), QLatin1Char('\n'));
    // One column per entry of m_order, the primaries in the user's order, after the targets
    // column.
    const int shown = static_cast<int>(m_order.size());
    m_columns.resize(shown + 1);
    m_columns[0] = CColumnItem(0.4, QStringLiteral("\n\nTargets"), 0, false);
    for (int i = 1; i <= shown; ++i)
        m_columns[i] = CColumnItem(0.1, KNum::Format("Target %d\n", i) + measure, 1, false);
}
