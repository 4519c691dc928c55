/*
 * Reports a mean or a median of one characteristic (income, home value, age or miles driven) for
 * each row target. For each row, FillRows has BuildDistribution take the respondents of m_mediaSet
 * in that row's target and fill a distribution record with the current page's statistic: the mean
 * on page 0, the median otherwise. The virtual GetGroupValue picks which group of the record
 * supplies the value, and SetTotalCells picks which counts and totals overwrite cells 2 and 3.
 * Each subclass's PrepareCompute runs the base layout first and then SetTotalHeads, which indexes
 * into it. The heading adds base and primary totals taken from two further records.
 */
#include "reports/tabulation/MedianMeanReports.h"

#include "common/Numbers.h"
#include "common/NumericHelpers.h"
#include "common/TextHelpers.h"
#include "common/UserNotifier.h"
#include "report/ReportCell.h"
#include "survey/BracketTable.h"
#include "survey/SurveyBase.h"

#include <cmath>

namespace {

// printf-style formats: counts and persons without decimals, percents with one.
const QString kCountFormat = QStringLiteral("%3.0f");
const QString kPercentFormat = QStringLiteral("%3.1f");
const QString kPersonsFormat = QStringLiteral("%5.0f");

// A number as a report cell shows it: the format, thousands separators, "*" for zero.
QString CellText(const QString &format, double value)
{
    return MakeReportCell(format, value).CellDisplayText();
}

// "Income " from "Quadrell Income Report": the title's words but the first and the last,
// each followed by a blank, in title case.
QString CharacteristicWords(const QString &title)
{
    const QStringList words = title.split(QLatin1Char(' '));
    // A title of two words or fewer yields an empty text, since the loop skips the first and the
    // last word.
    QString text;
    for (qsizetype i = 1; i + 1 < words.size(); ++i)
        text += words.at(i) + QLatin1Char(' ');
    return TitleCase(text);
}

} // namespace

// ---- Median and mean base ----

CMedianMeanReport::CMedianMeanReport(const CSurveyBase *survey, const CRespondentSet &base,
                                     const CBaseLabelDisplay &bases)
    : CCompositionReport(survey, base, bases)
{
    // The bar scale follows the values, however large, in round steps.
    m_axisScale.SetFixedMaximumFlag(false);
    m_axisScale.SetLimit(-1.0);
    m_options.SetText(2, QStringLiteral("Primary"));
    // Every target keeps its row: the row filter is not offered.
    m_options.SetText(7, QString());
    // The page titles use m_title as it stands while this constructor runs; the subclass
    // constructors assign their own titles only after it returns.
    m_pages.RemoveAll();
    m_pages.AddPage(m_title + QStringLiteral(" -- Avg (Mean)"), 0, 0);
    m_pages.AddPage(m_title + QStringLiteral(" -- Median"), 0, 0);
    // All items are read here once; each BuildDistribution builds its group table from this list.
    m_survey->AllItems(m_allItems, 0);
}

bool CMedianMeanReport::ChooseMedia()
{
    return ChoosePrimaryTarget();
}

void CMedianMeanReport::PrepareCompute()
{
    const QString words = CharacteristicWords(m_title);
    // The value column's head names the statistic, followed by the title's middle words, for
    // example the "Income" of "Quadrell Income Report".
    const QString valueHead = m_pages.GetCurrentPage() == 0 ? QStringLiteral("Avg\n(Mean)\n") + words
                                                             : QStringLiteral("\nMedian\n") + words;
    m_columns.clear();
    m_columns.append(CColumnItem(0.4, QStringLiteral("\n\nTarget"), 0, false));
    // Column 1's width scales with option 1's value; a value of 0 gives it zero width.
    m_columns.append(CColumnItem(0.05 * m_options.GetValue(1), QStringLiteral("\nResp.\nBase"), 1, false));
    // Column 2 starts with no width and no head. Subclasses that call SetTotalHeads give columns 2
    // and 3 their own heads and widths.
    m_columns.append(CColumnItem(0.0, QString(), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("\nPrimary\nPersons"), 1, false));
    m_columns.append(CColumnItem(0.1, valueHead, 1, false));
    // The bar column, filled with the same value as column 4.
    m_columns.append(CColumnItem(0.2, 1));
}

void CMedianMeanReport::SetTotalHeads(const QString &second, const QString &third)
{
    // Requires at least the four columns PrepareCompute builds. Both columns get width 0.1, so
    // column 2 gains a width here.
    m_columns[2] = CColumnItem(0.1, second, 1, false);
    m_columns[3] = CColumnItem(0.1, third, 1, false);
}

int CMedianMeanReport::FillRows()
{
    const int rows = m_table.GetRowCount();
    EnsureGridRows(rows);
    // QList::value gives 0 when no primary code is held, and that 0 is then passed on as the
    // primary code.
    const uint primary = m_mediumCodes.value(0);
    const QString format = GetValueFormat();
    for (int row = 0; row < rows; ++row) {
        // A fresh record for each row: the row id is the target code used to select from
        // m_mediaSet.
        const CDistributionSet distributions = BuildDistribution(m_mediaSet, primary, m_table.GetRowId(row));
        const double value = GetGroupValue(distributions);
        SetTextCell(row, 0, m_table.GetRowName(row), m_table.GetRowId(row));
        SetNumberCell(row, 1, kCountFormat, m_table.GetValue(CCompositionTable::Respondents, row));
        // Cells 2 and 3 get generic figures here; SetTotalCells, run last in the loop, overwrites
        // them with the subclass's counts and totals.
        SetNumberCell(row, 2, kPercentFormat, m_table.GetValue(CCompositionTable::MarketPercent, row));
        SetNumberCell(row, 3, kPersonsFormat, m_table.GetValue(CCompositionTable::TargetPersons, row));
        // Cell 4 holds the page's value and cell 5 repeats it for the bar, both in
        // GetValueFormat's format.
        SetNumberCell(row, 4, format, value);
        SetNumberCell(row, 5, format, value);
        SetTotalCells(row, distributions);
    }
    return rows;
}

CDistributionSet CMedianMeanReport::BuildDistribution(const CRespondentSet &set, uint primaryCode,
                                                      uint targetCode) const
{
    // Both statistic objects are function-local statics shared by every call; page 0 picks the
    // mean and any other page the median.
    static const CMeanKind mean;
    static const CMedianKind median;
    const CAverageKind &statistic = m_pages.GetCurrentPage() == 0 ? static_cast<const CAverageKind &>(mean)
                                                                  : static_cast<const CAverageKind &>(median);
    CRespondentSet having;
    // having receives the respondents of set selected by targetCode, and the statistic is computed
    // over those respondents only.
    m_survey->SelectAllOne(static_cast<int>(targetCode), false, set, having);

    // Only the age and income groups are read: the table's messages about the survey's other
    // groups do not concern these reports.
    CSilentNotifier silent;
    CDemoGroupTable groups(&silent);
    // The group table is built over the whole base and all items for the primary code, so its age
    // and income groups do not vary with the row.
    groups.Build(*m_survey, m_base, m_allItems, primaryCode);

    CDistributionSet record;
    // The income brackets pair with the survey's income items in order, as far as both go.
    record.income.brackets.CopyFrom(IncomeBrackets());
    for (int i = 0; i < groups.Count(KDemoIncome); ++i)
        record.income.codes.append(groups.Code(KDemoIncome, i));
    // Virtual: the home value report fills its home value groups here.
    InitHomeValue(record.homeValue);
    record.age.InitFromGroupLabels(groups);
    // Fills the record that GetGroupValue and SetTotalCells read afterwards.
    statistic.Compute(*m_survey, 0.0, having, 0, record);
    return record;
}

void CMedianMeanReport::GetHeadingInfo(QStringList &out)
{
    // Example: 2,500 primary persons in a base of 10,000 gives 25.0 here.
    const double percent = Quotient(m_mediaPersons, m_basePersons) * 100.0;
    // Fractions are cut off, not rounded, before the cell format is applied.
    out.append(QStringLiteral("Base Persons:\t") + CellText(kPersonsFormat, std::trunc(m_basePersons)));
    out.append(QStringLiteral("Primary Target: ") + KNum::Format("%3.1f%%", percent) +
               QStringLiteral(" of Base Persons"));
    out.append(QStringLiteral("Primary Target: ") + CellText(kPersonsFormat, std::trunc(m_mediaPersons)) +
               QStringLiteral(" Persons"));
}

void CMedianMeanReport::AppendDollarTotals(QStringList &out, const QString &baseName, const QString &primaryLabel,
                                           CGroupDistribution CDistributionSet::*member) const
{
    // The base record covers the whole base (item 0 is every adult); the primary record the
    // primary's respondents in the base.
    const uint primary = m_mediumCodes.value(0);
    // The member pointer picks the one group whose total is reported, for example
    // &CDistributionSet::income.
    const double b = (BuildDistribution(m_base, 0, 0).*member).total;
    const double p = (BuildDistribution(m_mediaSet, primary, primary).*member).total;
    out.append(QStringLiteral("\n") + baseName + QStringLiteral(":\t$") + CellText(kPersonsFormat, b));
    // With a base total of 500,000 and a primary total of 125,000, this line reads the primary
    // label, then " 25.0% of ", then the base name.
    out.append(QStringLiteral("\n") + primaryLabel + KNum::Format(" %3.1f%% of ", Quotient(p, b) * 100.0) + baseName);
    out.append(QStringLiteral("\n") + primaryLabel + QStringLiteral(" $") + CellText(kPersonsFormat, p));
}

// ---- Dollar values ----

CDollarValueReport::CDollarValueReport(const CSurveyBase *survey, const CRespondentSet &base,
                                       const CBaseLabelDisplay &bases)
    : CMedianMeanReport(survey, base, bases)
{
    // The dollar sign prefixes the bar axis values for the dollar reports; the miles report clears
    // it again.
    m_axisScale.SetPrefix(QStringLiteral("$"));
}

// ---- Home value ----

CHomeValueReport::CHomeValueReport(const CSurveyBase *survey, const CRespondentSet &base,
                                   const CBaseLabelDisplay &bases)
    : CDollarValueReport(survey, base, bases)
{
    m_title = QStringLiteral("Quadrell Home Value Report");
}

double CHomeValueReport::GetGroupValue(const CDistributionSet &distributions) const
{
    return distributions.homeValue.result;
}

void CHomeValueReport::InitHomeValue(CGroupDistribution &homeValue) const
{
    homeValue.InitHomeValueGroups(*m_survey);
}

void CHomeValueReport::PrepareCompute()
{
    CMedianMeanReport::PrepareCompute();
    // The heads are set after the base layout, because SetTotalHeads indexes into its columns.
    SetTotalHeads(QStringLiteral("\nNumber of\nHome Owners"), QStringLiteral("\nHome\nValue"));
}

void CHomeValueReport::SetTotalCells(int row, const CDistributionSet &distributions)
{
    // The number of home owners comes from the home value group's weight sum, and the total home
    // value from its total.
    SetNumberCell(row, 2, kPersonsFormat, distributions.homeValue.weightSum);
    SetNumberCell(row, 3, kPersonsFormat, distributions.homeValue.total);
}

void CHomeValueReport::GetHeadingInfo(QStringList &out)
{
    CMedianMeanReport::GetHeadingInfo(out);
    AppendDollarTotals(out, QStringLiteral("Base Home Value"), QStringLiteral("Primary Home Value:"),
                       &CDistributionSet::homeValue);
}

// ---- Income ----

CIncomeReport::CIncomeReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases)
    : CDollarValueReport(survey, base, bases)
{
    m_title = QStringLiteral("Quadrell Income Report");
}

double CIncomeReport::GetGroupValue(const CDistributionSet &distributions) const
{
    return distributions.income.result;
}

void CIncomeReport::PrepareCompute()
{
    CMedianMeanReport::PrepareCompute();
    SetTotalHeads(QStringLiteral("\nPrimary\nPersons"), QStringLiteral("\nTotal\nIncome"));
}

void CIncomeReport::SetTotalCells(int row, const CDistributionSet &distributions)
{
    SetNumberCell(row, 2, kPersonsFormat, distributions.income.weightSum);
    SetNumberCell(row, 3, kPersonsFormat, distributions.income.total);
}

void CIncomeReport::GetHeadingInfo(QStringList &out)
{
    CMedianMeanReport::GetHeadingInfo(out);
    AppendDollarTotals(out, QStringLiteral("Base Income"), QStringLiteral("Primary Target Income:"),
                       &CDistributionSet::income);
}

// Money cells use the whole-number persons format.
CReportCell CIncomeReport::MakeMoneyCell(double value) const
{
    return MakeReportCell(kPersonsFormat, value);
}

// ---- Miles driven ----

CMilesDrivenReport::CMilesDrivenReport(const CSurveyBase *survey, const CRespondentSet &base,
                                       const CBaseLabelDisplay &bases)
    : CDollarValueReport(survey, base, bases)
{
    // Miles are not dollars, so the prefix set by the dollar base is cleared.
    m_axisScale.SetPrefix(QString());
    m_title = QStringLiteral("Quadrell Miles Driven Report");
}

double CMilesDrivenReport::GetGroupValue(const CDistributionSet &distributions) const
{
    return distributions.measure.result;
}

void CMilesDrivenReport::PrepareCompute()
{
    CMedianMeanReport::PrepareCompute();
    SetTotalHeads(QStringLiteral("Number\nof\nDrivers"), QStringLiteral("Total\nMiles\nDriven"));
}

void CMilesDrivenReport::SetTotalCells(int row, const CDistributionSet &distributions)
{
    SetNumberCell(row, 2, kPersonsFormat, distributions.measure.weightSum);
    SetNumberCell(row, 3, kPersonsFormat, distributions.measure.total);
}

// ---- Age ----

CAgeReport::CAgeReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases)
    : CMedianMeanReport(survey, base, bases)
{
    m_title = QStringLiteral("Quadrell Age Report");
}

double CAgeReport::GetGroupValue(const CDistributionSet &distributions) const
{
    return distributions.age.result;
}

void CAgeReport::SetTotalCells(int row, const CDistributionSet &distributions)
{
    // Only cell 3 is replaced, by the age group's weight sum; cell 2 keeps the market percent
    // FillRows wrote.
    SetNumberCell(row, 3, kPersonsFormat, distributions.age.weightSum);
}
