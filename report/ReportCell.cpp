#include "report/ReportCell.h"

#include "common/Constants.h"
#include "common/Numbers.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstring>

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

// A format that is one plain fixed-point conversion and nothing else: "%", the zero flag or
// none, a width, a precision ("%0.0f", "%3.1f", "%5.0f").
struct CFixedFormat
{
    bool zeros = false;
    int width = 0;
    int precision = 6;
};

bool ParseFixedFormat(const QString &format, CFixedFormat &out)
{
    const QChar *c = format.constData();
    const QChar *const end = c + format.size();
    if (c == end || *c != QLatin1Char('%'))
        return false;
    ++c;
    if (c != end && *c == QLatin1Char('0')) {
        out.zeros = true;
        ++c;
    }
    const auto number = [&](int &value) {
        value = 0;
        for (; c != end && c->unicode() >= '0' && c->unicode() <= '9'; ++c) {
            value = value * 10 + (c->unicode() - '0');
            if (value > 99)
                return false;
        }
        return true;
    };
    if (!number(out.width))
        return false;
    if (c != end && *c == QLatin1Char('.')) {
        ++c;
        if (!number(out.precision))
            return false;
    }
    return c != end && *c == QLatin1Char('f') && c + 1 == end;
}

// printf of the value with the fixed format, as the C locale writes it: std::to_chars writes
// the same correctly rounded digits (ties to even) without printf's locale and parsing. The
// text is left unpadded where padding is blanks only. Returns the length, or -1 where printf
// itself is needed (zeros to pad, a value that is not finite or out of the buffer's reach).
int FormatFixed(char *text, size_t size, const CFixedFormat &format, double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e30 || format.precision > 40)
        return -1;
    const std::to_chars_result result =
        std::to_chars(text, text + size, value, std::chars_format::fixed, format.precision);
    if (result.ec != std::errc())
        return -1;
    const int n = static_cast<int>(result.ptr - text);
    return format.zeros && format.width > n ? -1 : n;
}

// QChar::isSpace over Latin-1, as QString::trimmed tests it.
bool IsLatin1Space(unsigned char c)
{
    return c == ' ' || (c >= 9 && c <= 13) || c == 0x85 || c == 0xA0;
}

// The text with a comma between every three digits of the part before its first '.': that
// part trimmed, every '-' in it taken out and one put in front, as InsertThousandsSeparators
// does, and the rest from the '.' on as it stands.
QString SeparatedText(const char *text, size_t n)
{
    const char *dot = static_cast<const char *>(std::memchr(text, '.', n));
    const size_t whole = dot ? static_cast<size_t>(dot - text) : n;
    size_t begin = 0;
    size_t end = whole;
    while (begin < end && IsLatin1Space(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && IsLatin1Space(static_cast<unsigned char>(text[end - 1])))
        --end;
    char digits[128];
    size_t count = 0;
    bool negative = false;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] == '-')
            negative = true;
        else
            digits[count++] = text[i];
    }
    char out[256];
    size_t k = 0;
    if (negative)
        out[k++] = '-';
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            out[k++] = ',';
        out[k++] = digits[i];
    }
    std::memcpy(out + k, text + whole, n - whole);
    k += n - whole;
    return QString::fromLatin1(out, static_cast<qsizetype>(k));
}

} // namespace

namespace {

// What a cell shows for a value that is not a finite number.
const QString kNotShown = QStringLiteral("*");

// The cell every new element of a row starts as: grids make thousands of them per page, so
// they are copies of this one (their texts shared) rather than each formatted anew.
const CReportCell &FreshCell()
{
    static const CReportCell cell(QStringLiteral("%3.0f"), 0.0);
    return cell;
}

} // namespace

CReportCell::CReportCell() : CReportCell(FreshCell()) {}

CReportCell::CReportCell(const QString &format, double value)
{
    Init(format, value);
}

CReportCell::CReportCell(int n)
{
    Init(QLatin1String(KConst::CellNumberFormat), n);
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
    if (!m_prefix.isEmpty())
        m_text = m_prefix + m_text;
}

void CReportCell::SetInt(int n)
{
    m_value = n;
    m_format = QLatin1String(KConst::CellNumberFormat);
    m_text = m_prefix + FormatInteger(n);
}

QString CReportCell::CellDisplayText() const
{
    if (!m_showsZero && (m_text == QLatin1String("0") || m_text == QLatin1String("0.0")))
        return QStringLiteral("*");
    return m_text;
}

void CReportCell::ShowZero()
{
    m_showsZero = true;
    // A small negative value printed as zero loses its sign.
    static const QRegularExpression negativeZero(QStringLiteral("^(\\s*)-(0(\\.0+)?)$"));
    m_text.replace(negativeZero, QStringLiteral("\\1\\2"));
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
    m_showsZero = other.ShowsZero();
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
    m_showsZero = false;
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
    if (!std::isfinite(value))
        return kNotShown;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    return KNum::Format(bytes.constData(), value);
#pragma GCC diagnostic pop
}

QString CReportCell::FormatWithSeparators(double value, const QString &format)
{
    // Cells are formatted by the thousand on every page: the usual case is formatted and
    // separated in one byte buffer, with the rules of the text path below. A blank-padded
    // text is trimmed there, so the width's blanks are never written.
    char text[128];
    CFixedFormat fixed;
    if (ParseFixedFormat(format, fixed)) {
        // Most cells of a page are zeros: their texts are shared, not made anew.
        if (value == 0.0 && !std::signbit(value) && !(fixed.zeros && fixed.width > fixed.precision + 1)) {
            static const QString kZeros[] = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00")};
            if (fixed.precision < 3)
                return kZeros[fixed.precision];
        }
        const int n = FormatFixed(text, sizeof text, fixed, value);
        if (n >= 0)
            return SeparatedText(text, static_cast<size_t>(n));
    }
    const QByteArray bytes = format.toLatin1();
    int n = -1;
    if (IsSingleDoubleFormat(bytes)) {
        if (!std::isfinite(value))
            return kNotShown;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
        n = KNum::FormatTo(text, sizeof text, bytes.constData(), value);
#pragma GCC diagnostic pop
    }
    if (n >= 0 && static_cast<size_t>(n) < sizeof text)
        return SeparatedText(text, static_cast<size_t>(n));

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
