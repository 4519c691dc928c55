#include "report/ReportCell.h"

#include "common/Numbers.h"

#include <cmath>

namespace {

// True when the format holds exactly one conversion and that conversion takes a double,
// so that it can be handed to printf with one double argument.
bool IsSingleDoubleFormat(const QByteArray &format)
{
    int conversions = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        ++i;
        if (i < format.size() && format[i] == '%')
            continue;
        while (i < format.size() && QByteArrayView("-+ #0").contains(format[i]))
            ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
            ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
                ++i;
        }
        if (i < format.size() && (format[i] == 'l' || format[i] == 'L'))
            ++i;
        if (i >= format.size() || !QByteArrayView("fFeEgGaA").contains(format[i]))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

} // namespace

CReportCell::CReportCell()
{
    Init(QStringLiteral("%3.0f"), 0.0);
}

CReportCell::CReportCell(const QString &format, double value)
{
    Init(format, value);
}

CReportCell::CReportCell(int n)
{
    Init(QStringLiteral("%5.0f"), n);
}

void CReportCell::SetAlignment(int alignment)
{
    m_alignment = alignment;
    m_alignmentSet = true;
}

double CReportCell::GetAbsValue() const
{
    return std::fabs(m_value);
}

void CReportCell::SetValue(const QString &text, double value, bool separators)
{
    m_value = value;
    m_format = text;
    m_text = separators ? FormatWithSeparators(value, text) : text;
    m_text = m_prefix + m_text;
}

void CReportCell::SetInt(int n)
{
    m_value = n;
    m_format = QStringLiteral("%5.0f");
    m_text = m_prefix + FormatInteger(n);
}

QString CReportCell::CellDisplayText() const
{
    if (m_text == QLatin1String("0") || m_text == QLatin1String("0.0"))
        return QStringLiteral("*");
    return m_text;
}

bool CReportCell::IsEqual(const CReportCell &other) const
{
    return m_format == other.GetFormat() && m_value == other.GetValue()
        && CellDisplayText() == other.CellDisplayText() && m_green == other.IsGreen()
        && m_styleCode == other.GetStyleCode() && m_sortable == other.IsSortable();
}

void CReportCell::Assign(const CReportCell &other)
{
    m_format = other.GetFormat();
    m_value = other.GetValue();
    m_text = other.CellDisplayText();
    m_green = other.IsGreen();
    m_styleCode = other.GetStyleCode();
    m_sortable = other.IsSortable();
}

void CReportCell::Init(const QString &format, double value)
{
    m_value = value;
    m_alignment = -1;
    m_alignmentSet = false;
    m_excluded = false;
    m_separatorKind = 0;
    m_format = format;
    m_text = FormatWithSeparators(value, format);
    m_sortable = true;
    m_green = false;
    m_mark = false;
}

QString CReportCell::InsertThousandsSeparators(const QString &text)
{
    QString s = text.trimmed();
    bool negative = false;
    if (s.contains(QLatin1Char('-'))) {
        negative = true;
        s.remove(QLatin1Char('-'));
    }
    if (s.size() > 3) {
        for (qsizetype at = s.size() - 3; at > 0; at -= 3)
            s.insert(at, QLatin1Char(','));
    }
    return negative ? QLatin1Char('-') + s : s;
}

QString CReportCell::FormatInteger(int n)
{
    return InsertThousandsSeparators(KNum::Format("%ld", static_cast<long>(n)));
}

QString CReportCell::FormatDouble(const QString &format, double value)
{
    const QByteArray bytes = format.toLatin1();
    if (!IsSingleDoubleFormat(bytes))
        return format;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    return KNum::Format(bytes.constData(), value);
#pragma GCC diagnostic pop
}

QString CReportCell::FormatWithSeparators(double value, const QString &format)
{
    QString s = FormatDouble(format, value);
    QString decimals;
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        decimals = s.mid(dot);
        s.truncate(dot);
    }
    return InsertThousandsSeparators(s) + decimals;
}

CReportCell MakeReportCell(const QString &format, double value)
{
    CReportCell cell(QStringLiteral("%3.0f"), 0.0);
    cell.SetValue(format, value, true);
    return cell;
}

CReportCell MakeTextCell(const QString &text, double value)
{
    CReportCell cell;
    cell.SetValue(text, value, false);
    return cell;
}
