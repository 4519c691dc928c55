/*
 * Implements the column descriptor's label, alignment and width queries, and the column list's
 * lookups for bar, label and text columns, heading depth and head presence. GetTextColumnPosition
 * builds on GetTextColumns, so a column's export position counts only shown columns that draw no
 * bars.
 */
#include "report/ColumnItem.h"

CColumnItem::CColumnItem(double widthFraction, const QString &label, int alignment, bool ascending)
    : m_widthFraction(widthFraction), m_label(label), m_defined(true), m_ascending(ascending)
{
    SetAlignment(alignment);
}

CColumnItem::CColumnItem(double widthFraction, int alignment)
    : m_barColumn(true), m_widthFraction(widthFraction), m_defined(true), m_auxCode(1)
{
    SetAlignment(alignment);
}

QString CColumnItem::GetDisplayLabel(bool keepCase) const
{
    // The head's lines on one line, one blank between them: a head that starts or ends on a
    // line break (one line of a taller head row), or a line that ends on a blank ("# of \nAds"),
    // adds none of its own.
    QStringList lines;
    for (const QString &line : GetLabel(keepCase).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines.join(QLatin1Char(' '));
}

QString CColumnItem::GetLabel(bool keepCase) const
{
    return keepCase ? m_label : m_label.toUpper();
}

void CColumnItem::SetAlignment(int alignment)
{
    // Any other code, such as 5 or -1, becomes 0, so GetTextAlign and GetLabelColumn only ever see
    // 0, 1 or 2.
    m_alignment = (alignment == 1 || alignment == 2) ? alignment : 0;
}

int CColumnItem::GetPixelWidth(int totalWidth) const
{
    // The cast truncates toward zero. For example, a fraction of 0.25 of 301 gives 75.
    return IsShown() ? static_cast<int>(m_widthFraction * totalWidth) : 0;
}

QString CColumnItem::GetTrimmedLabel() const
{
    return GetDisplayLabel().toUpper();
}

int CColumnArray::GetFirstBarColumn() const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i).IsBarColumn())
            return static_cast<int>(i);
    }
    // Without a bar column the result is the last index, and an empty list gives -1.
    return static_cast<int>(size()) - 1;
}

int CColumnArray::GetLabelColumn() const
{
    return (!isEmpty() && at(0).GetAlignment() != 0) ? 1 : 0;
}

int CColumnArray::GetHeadingLineCount() const
{
    int lines = 0;
    for (const CColumnItem &column : *this)
        lines = std::max(lines, static_cast<int>(column.GetLabel(true).count(QLatin1Char('\n'))) + 1);
    return lines;
}

QList<int> CColumnArray::GetTextColumns() const
{
    QList<int> out;
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i).IsShown() && !at(i).IsBarColumn())
            out.append(static_cast<int>(i));
    }
    return out;
}

int CColumnArray::GetTextColumnPosition(int column) const
{
    const QList<int> shown = GetTextColumns();
    int position = -1;
    // The loop stops at the first text column past the one asked for. For example, with text
    // columns {0, 2, 3}, column 1 gives 0 (where column 0 stands) and column 3 gives 2.
    for (int i = 0; i < shown.size() && shown[i] <= column; ++i)
        position = i;
    return position;
}

bool CColumnArray::HasHeads() const
{
    for (const CColumnItem &column : *this) {
        if (column.IsShown() && !column.GetLabel(true).trimmed().isEmpty())
            return true;
    }
    return false;
}
