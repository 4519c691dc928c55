/*
 * Holds the parts of choosing a respondent base that need no window. Mode objects give each kind
 * its texts and limits, BuildRespondentBase turns a choice into a respondent set, and
 * CBaseSetFolder stores named sets of place names as text files. ForKind picks the mode from the
 * kind, so general bases get a two-item limit and no saving, while zip codes, cities and areas use
 * saved sets. A set that WriteSet saves is read back by ReadSet and mapped onto list rows by
 * MatchNames.
 */
#include "selection/RespondentBase.h"

#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/PathName.h"
#include "common/SaveFile.h"
#include "common/TextList.h"
#include "common/UserFolders.h"
#include "common/UserNotifier.h"
#include "survey/RespondentSet.h"
#include "survey/SurveyBase.h"

#include <QFileInfo>

bool EndsWithUnderscore(const QString &text)
{
    return text.endsWith(QLatin1Char('_'));
}

std::unique_ptr<CRespondentBaseMode> CRespondentBaseMode::ForKind(int kind)
{
    // Any kind other than General, including an unknown one, gets the set mode.
    if (kind == KBaseKind::General)
        return std::make_unique<CBaseSelectMode>();
    return std::make_unique<CSetSelectMode>();
}

QString CBaseSelectMode::TooManyItems(int count) const
{
    if (count <= MaxItems)
        return QString();
    return QStringLiteral("You can't select more than %1 items").arg(MaxItems);
}

QString CBaseSelectMode::NotCaption() const
{
    return QStringLiteral("Find Respondents NOT Matching Selection");
}

QString CBaseSelectMode::Prompt() const
{
    return QStringLiteral("Pick up to 2 respondent bases");
}

bool CBaseSelectMode::FilterNot(bool notFlag, int count, QString &message) const
{
    // Example: NOT with one chosen base stays true, while with two it turns false and message is
    // set. With NOT off, message is left untouched.
    if (count >= 2 && notFlag) {
        message = QStringLiteral("Negate is ignored for multiple general base selections");
        return false;
    }
    return notFlag;
}

QString CSetSelectMode::NotCaption() const
{
    return QStringLiteral("Find Respondents NOT Matching Selection(s)");
}

QString CSetSelectMode::Prompt() const
{
    return QStringLiteral("Please select the Respondent Base(s) to use as data from the list below");
}

bool CSetSelectMode::OfferSave(IUserNotifier &notifier) const
{
    return notifier.AskYesNo(QStringLiteral("Would you like to save your selections for use at a later time?"));
}

void BuildRespondentBase(const CSurveyBase &survey, const BaseChoice &choice, CRespondentSet &out)
{
    CRespondentSet adults;
    survey.AllAdults(adults);
    // Zip codes are matched by the number parsed from each name rather than by item code, so codes
    // is not read for this kind.
    if (choice.kind == KBaseKind::Zip) {
        QList<uint> zips;
        for (const QString &name : choice.names)
            zips.append(static_cast<uint>(KNum::Atoi(name)));
        if (choice.notFlag)
            survey.SelectZipAll(zips, true, adults, out);
        else
            survey.SelectZipAny(zips, false, adults, out);
        return;
    }
    // AND goes to SelectAll and OR to SelectAny, and NOT swaps the two, so AND with NOT becomes
    // SelectAny with NOT set. Places never have AND, so cities and areas take SelectAny, or
    // SelectAll when NOT is set.
    const bool andFlag = choice.kind == KBaseKind::General && choice.andFlag;
    // "Not every base" is "failing any"; "none of them" is "failing all".
    if (andFlag != choice.notFlag)
        survey.SelectAll(choice.codes, choice.notFlag, adults, out);
    else
        survey.SelectAny(choice.codes, choice.notFlag, adults, out);
}

CBaseSetFolder::CBaseSetFolder(const QString &surveyFileTitle, int kind)
    : m_kind(kind)
{
    m_folder = GetSelectionsFolder() + surveyFileTitle + kPathSeparator;
    // Use a folder of the same title in another letter case rather than make a second one.
    m_folder = ResolvePathCase(m_folder);
    // The separator is restored when the resolved path lacks it, because SetPath and SetNames
    // append file names directly to m_folder.
    if (!m_folder.endsWith(kPathSeparator))
        m_folder += kPathSeparator;
    (void)KSave::MakeFolder(m_folder);
}

QString CBaseSetFolder::Extension(int kind)
{
    switch (kind) {
    case KBaseKind::Zip:
        return KConst::ZipCodeSetExtension;
    case KBaseKind::City:
        return KConst::CitySetExtension;
    case KBaseKind::Area:
        return KConst::CountySetExtension;
    default:
        return QString();
    }
}

QString CBaseSetFolder::SetPath(const QString &name) const
{
    return ResolvePathCase(m_folder + name + Extension(m_kind));
}

QStringList CBaseSetFolder::SetNames() const
{
    const QString ext = Extension(m_kind);
    QStringList out;
    for (const QString &entry : ListMatchingEntries(m_folder + QLatin1Char('*') + ext)) {
        if (!QFileInfo(m_folder + entry).isFile())
            continue;
        // Example: with the extension ".cit", the entry Boston.cit is listed as BOSTON.
        out.append(entry.left(entry.size() - ext.size()).toUpper());
    }
    return out;
}

KSave::EResult CBaseSetFolder::WriteSet(const QString &name, const QStringList &names) const
{
    // A name holding a separator would write outside the set folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return KSave::EResult::NotOpened;
    QByteArray bytes;
    for (const QString &n : names) {
        // Line breaks inside a name become blanks, so each name stays on one line and reads back
        // as one entry.
        QString line = n;
        line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        bytes += line.toLatin1() + '\n';
    }
    return KSave::Write(SetPath(name), bytes);
}

QStringList CBaseSetFolder::ReadSet(const QString &name) const
{
    CTextList lines;
    // ReadLines is asked to upper-case the lines, so the names come back in the same case that
    // SetNames uses.
    lines.ReadLines(SetPath(name), CTextList::UpperCase, true);
    return lines;
}

QList<int> CBaseSetFolder::MatchNames(const QStringList &lines, const QStringList &listNames, int &missing)
{
    QList<int> out;
    missing = 0;
    for (const QString &line : lines) {
        // Matching is exact and letter case counts, so listNames must be upper-cased to meet
        // ReadSet's lines. Example: lines {A, X, A} against {A, B} give {0} with missing 1.
        const int at = static_cast<int>(listNames.indexOf(line));
        if (at < 0)
            ++missing;
        else if (!out.contains(at))
            out.append(at);
    }
    return out;
}

QString CBaseSetFolder::SaveFailedText()
{
    return QStringLiteral("Could not save this set (it might be reserved).\nPlease Try Again");
}

QString CBaseSetFolder::NotAllSelectedText()
{
    return QStringLiteral("One or more items could not be selected.  This may happen if you are importing a "
                          "selection set from another survey");
}
