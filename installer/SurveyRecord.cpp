#include "installer/SurveyRecord.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/PathName.h"
#include "common/TextHelpers.h"
#include "common/TextList.h"
#include "common/TokenArray.h"
#include "common/UserNotifier.h"

namespace {

const char kProductTag[] = "kelvo";
const char kAbortNotice[] =
    "\nInstallation will be aborted.\nPlease contact technical support for assistance.";

// True when the file field may name files: it is used as a file name in both the distribution
// and the installation folder and as the start of a file pattern.
bool IsSafeFileField(const QString &field)
{
    if (field.contains(QLatin1String("..")))
        return false;
    for (const QChar c : field) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('*')
            || c == QLatin1Char('?') || c.category() == QChar::Other_Control)
            return false;
    }
    return !CSurveyFileInfo(field).MarketCode().isEmpty();
}

} // namespace

std::optional<CSurveyRecord> ParseSurveyIndexLine(const QString &line)
{
    CTokenArray fields;
    fields.Split(line, QStringLiteral("|"), true);
    if (fields.size() < 3)
        return std::nullopt;
    const QString fileName = LowerLatin1(fields.at(1));
    if (!IsSafeFileField(fileName))
        return std::nullopt;
    const bool sibling = !fileName.contains(QLatin1String(kProductTag));
    return CSurveyRecord(fields.at(2), fileName, sibling, KNum::Atoi(fields.at(0)));
}

bool CSurveyRecordArray::ReadSurveyIndex(const QString &path, IUserNotifier &notifier)
{
    CTextList lines;
    try {
        lines.ReadLines(ResolvePathCase(path), CTextList::KeepCase, true);
    } catch (const CKelvoError &error) {
        notifier.ShowMessage(error.text() + QLatin1String(kAbortNotice));
        return false;
    }
    for (const QString &line : lines) {
        if (std::optional<CSurveyRecord> record = ParseSurveyIndexLine(line))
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
