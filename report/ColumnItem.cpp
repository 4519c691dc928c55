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
    // A head that starts or ends on a line break (one line of a taller head row) would start
    // or end with a blank; the head reads without them.
    QString label = GetLabel(keepCase);
    label.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return label.trimmed();
}

QString CColumnItem::GetLabel(bool keepCase) const
{
    return keepCase ? m_label : m_label.toUpper();
}

void CColumnItem::SetAlignment(int alignment)
{
    m_alignment = (alignment == 1 || alignment == 2) ? alignment : 0;
}

int CColumnItem::GetPixelWidth(int totalWidth) const
{
    return static_cast<int>(m_widthFraction * totalWidth);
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
