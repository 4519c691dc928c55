#include "installer/SurveyRecord.h"

#include "installer/WholeFile.h"

#include "common/PathName.h"
#include "common/TextHelpers.h"
#include "common/TokenArray.h"
#include "common/UserNotifier.h"

#include <algorithm>

namespace {

const char kProductTag[] = "kelvo";
// A bound far above any real index.
constexpr qint64 kIndexBytes = 16 << 20;
const char kAbortNotice[] =
    "\nInstallation will be aborted.\nPlease contact technical support for assistance.";

bool IsAsciiLetterOrDigit(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// True when the file field may name files: it is used as a file name in both the distribution
// and the installation folder and as the start of a file pattern, and its market code, the
// start of the market's file pattern, is three letters or digits.
bool IsSafeFileField(const QString &field)
{
    if (field.contains(QLatin1String("..")))
        return false;
    for (const QChar c : field) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('*')
            || c == QLatin1Char('?') || c.category() == QChar::Other_Control)
            return false;
    }
    const QString code = CSurveyFileInfo(field).MarketCode();
    return code.size() == 3 && std::all_of(code.begin(), code.end(), IsAsciiLetterOrDigit);
}

// The disc number of an index line: a positive decimal number, blanks around it allowed.
std::optional<int> DiscNumber(const QString &field)
{
    const QString digits = field.trimmed();
    if (digits.isEmpty() || digits.size() > 6
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    const int number = digits.toInt();
    if (number < 1)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<CSurveyRecord> ParseSurveyIndexLine(const QString &line)
{
    CTokenArray fields;
    fields.Split(line, QStringLiteral("|"), false);
    if (fields.size() < 3)
        return std::nullopt;
    const std::optional<int> disc = DiscNumber(fields.at(0));
    // Blanks around the file field, as around the disc field, are not part of the name.
    const QString fileName = fields.at(1).trimmed().toLower();
    if (!disc || !IsSafeFileField(fileName))
        return std::nullopt;
    const bool sibling = !fileName.contains(QLatin1String(kProductTag));
    return CSurveyRecord(fields.at(2).toUpper(), fileName, sibling, *disc);
}

bool CSurveyRecordArray::ReadSurveyIndex(const QString &path, IUserNotifier &notifier)
{
    m_skippedLines = 0;
    QString reason;
    const std::optional<QByteArray> bytes = ReadWholeFile(ResolvePathCase(path), kIndexBytes, &reason);
    if (!bytes) {
        notifier.ShowMessageOfKind(KMessageKind::Critical,
                                   QStringLiteral("Error opening\n%1\n(%2)").arg(path, reason)
                                       + QLatin1String(kAbortNotice));
        return false;
    }
    const QString text = DecodeDistributionText(*bytes);
    QSet<QString> files;
    for (const CSurveyRecord &record : *this)
        files.insert(record.GetFileName());
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        std::optional<CSurveyRecord> record = ParseSurveyIndexLine(line.toString());
        if (!record) {
            ++m_skippedLines;
            continue;
        }
        // A survey listed again is offered once, as its first line gives it.
        if (files.contains(record->GetFileName()))
            continue;
        files.insert(record->GetFileName());
        append(*record);
    }
    return true;
}

QString CSurveyFileInfo::MarketCode() const
{
    CTokenArray words;
    words.Split(m_fileField, QStringLiteral(" "), true);
    if (words.isEmpty())
        return QString();
    return CPathName(words.first()).GetTitle().left(3);
}

bool CMarketCodeSet::Contains(const QString &code) const
{
    return m_codes.contains(LowerLatin1(code));
}

void CMarketCodeSet::Add(const QString &code)
{
    m_codes.insert(LowerLatin1(code));
}
