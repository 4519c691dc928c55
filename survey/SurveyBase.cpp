/*
 * Parses survey title codes and implements the survey operations that need no data of their own.
 * The constructor splits the path into a file title and a folder, and the market, period and
 * suffix codes are cut from that title by pattern checks. SelectMediaInTarget and WeightedCountOne
 * are built on SelectOne, SelectAny, Count and WeightedCount, which a derived class must provide.
 */
#include "survey/SurveyBase.h"

#include "common/Constants.h"
#include "common/PathName.h"
#include "common/TextHelpers.h"

CSurveyBase::CSurveyBase(const QString &path)
{
    CPathName name(path);
    m_fileTitle = name.GetTitle();
    m_folder = name.GetFolder();
}

CSurveyBase::~CSurveyBase() = default;

QString CSurveyBase::MarketCode() const
{
    return m_fileTitle.left(3);
}

QString CSurveyBase::PeriodCode() const
{
    // A plain year title takes four period characters, and so does an "I" year variant. For
    // example, "ABC2005I" gives mid(3, 4) = "2005". "ABC105IN" matches neither check, so it gives
    // mid(3, 3) = "105".
    const bool year = MatchesYearPeriod(QString()) || IsIVariant();
    return m_fileTitle.mid(3, year ? 4 : 3);
}

QString CSurveyBase::TitleSuffix() const
{
    if (IsInVariant())
        return QStringLiteral("IN");
    if (IsIVariant())
        return QStringLiteral("I");
    // A title that fits neither variant pattern, plain or unknown, has an empty suffix.
    return QString();
}

bool CSurveyBase::MatchesShortPeriod(const QString &suffix) const
{
    const QString base = KConst::SurveyPatternPrefix;
    return MatchesAnyPattern(m_fileTitle, {base + QLatin1String("1dd") + suffix, base + QLatin1String("2dd") + suffix,
                                           base + QLatin1String("3dd") + suffix, base + QLatin1String("4dd") + suffix});
}

bool CSurveyBase::IsInVariant() const
{
    return MatchesShortPeriod(QStringLiteral("in"));
}

bool CSurveyBase::MatchesYearPeriod(const QString &suffix) const
{
    const QString base = KConst::SurveyPatternPrefix;
    return MatchesAnyPattern(m_fileTitle, {base + QLatin1String("20dd") + suffix, base + QLatin1String("199d") + suffix});
}

bool CSurveyBase::IsIVariant() const
{
    return MatchesYearPeriod(QStringLiteral("i"));
}

QString CSurveyBase::FileTitle() const
{
    return m_fileTitle;
}

QString CSurveyBase::Folder() const
{
    return m_folder;
}

void CSurveyBase::HeaderTexts(CSurveyHeader &out) const
{
    out = m_header;
}

void CSurveyBase::SelectMediaInTarget(int mediaCode, const QList<uint> &targetCodes, CRespondentSet &out,
                                      const CRespondentSet &in, CRespondentSet &tmp) const
{
    // tmp is overwritten with the medium's users and is left holding them. Every respondent in out
    // is therefore a member of tmp.
    SelectOne(mediaCode, false, in, tmp);
    SelectAny(targetCodes, false, tmp, out);
}

double CSurveyBase::WeightedCountOne(int code, bool notFlag, const CRespondentSet &in, int *respondents) const
{
    // This path builds the selected set in full before counting it. CSurvey's override counts
    // large bitmap sets directly and falls back to this path otherwise.
    CRespondentSet selected;
    SelectOne(code, notFlag, in, selected);
    if (respondents)
        *respondents = Count(selected);
    return WeightedCount(selected);
}
