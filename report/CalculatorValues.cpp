/*
 * Derives the calculator's computed lines from the entered ones and formats each line as text: one
 * decimal for percentage lines and whole numbers for the others.
 */
#include "report/CalculatorValues.h"

#include "common/Constants.h"
#include "common/Numbers.h"
#include "report/ReportCell.h"

void CCalculatorValues::Recalculate()
{
    m_values[2] = m_values[kMarginRow] * 0.01 * m_values[kDollarsRow];
    m_values[5] = m_values[kCustomerRow] * 0.01 * m_values[kReachedRow];
    // The order matters: c6 reads the c5 and c2 set just above, and c8 reads c6. Reordering these
    // lines would use stale values.
    m_values[6] = m_values[5] * m_values[2];
    m_values[8] = m_values[kAdvertisingRow] * 0.01 * m_values[6];
}

QString CCalculatorValues::FormatRow(int row, bool decorated) const
{
    if (!decorated && IsPercentRow(row))
        return KNum::Format("%3.1f", Get(row));
    const CalculatorRowLabel &line = CalculatorRowLabels[row];
    return QLatin1String(line.prefix) + MakeReportCell(GetRowFormat(row), Get(row)).CellDisplayText()
        + QLatin1String(line.suffix);
}

bool CCalculatorValues::IsPercentRow(int row)
{
    return QLatin1String(CalculatorRowLabels[row].suffix) == QLatin1String("%");
}

QString CCalculatorValues::GetRowFormat(int row)
{
    return IsPercentRow(row) ? QStringLiteral("%3.1f") : QStringLiteral("%0.0f");
}
