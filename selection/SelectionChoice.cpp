/*
 * Implements the selection rules that need no window as free functions over positions in the shown
 * list, each returning a new list rather than changing its input. Category, search and saved-set
 * matches produce candidate positions that AddChosen merges into the selection. The flags from
 * ComputeLowBaseFlags decide which positions FirstLowBaseSelected reports and DropLowBase removes.
 * CheckOk and FitsArity decide whether OK may close the selection.
 */
#include "selection/SelectionChoice.h"

#include "common/Numbers.h"
#include "common/TextHelpers.h"
#include "selection/StringPairItem.h"
#include "survey/RespondentSet.h"
#include "survey/SurveyBase.h"

#include <QSet>

#include <algorithm>

namespace KSelection {

void CollectBasicMedia(const CSurveyBase &survey, CItemList &list)
{
    CItemList media;
    survey.ItemsOfKind(11, media);
    list.RemoveAll();
    for (int i = 0; i < media.GetCount(); ++i) {
        // Example of the filter: types 9, 4 and 0 are kept, as are negative types other than -10.
        // Types 5 to 8, 10 and above, and -10 are left out.
        const int type = survey.MediaType(int(media.GetCode(i)));
        if (type == 9 || (type < 5 && type != -10))
            list.AddFrom(media, i);
    }
}

QList<int> PreselectedPositions(const QList<uint> &positions, int count, bool single)
{
    QList<int> result;
    for (uint position : positions) {
        if (position >= uint(count))
            continue;
        // For a list of one, each later in-range position replaces the earlier one, so {3, 9, 1}
        // with count 5 gives {1}. For a list of many, the same input gives {1, 3}.
        if (single)
            result = {int(position)};
        else if (!result.contains(int(position)))
            result.append(int(position));
    }
    std::sort(result.begin(), result.end());
    return result;
}

QList<int> CategoryMatches(const CSurveyBase &survey, const CItemList &shown, const CStringPairItem &category)
{
    QList<int> result;
    for (int i = 0; i < shown.GetCount(); ++i) {
        const bool match = category.HasNoPattern()
                               ? survey.MediaType(int(shown.GetCode(i))) == category.GetCode()
                               : shown.GetName(i).contains(category.GetPattern(), Qt::CaseSensitive);
        if (match)
            result.append(i);
    }
    return result;
}

QList<int> SearchMatches(const QString &searchText, const QStringList &names)
{
    // Example: the search " tv " matches both "Cable TV" and "tvguide".
    const QString text = UpperLatin1(searchText.trimmed());
    QList<int> result;
    for (int i = 0; i < names.size(); ++i) {
        if (UpperLatin1(names.at(i)).contains(text))
            result.append(i);
    }
    return result;
}

QList<int> AddChosen(const QList<int> &selected, const QList<int> &chosen, bool single, ESingleTakes takes)
{
    if (single) {
        // An empty chosen list leaves the selection as it was, even for a one-item list.
        if (chosen.isEmpty())
            return selected;
        return {takes == ESingleTakes::First ? chosen.first() : chosen.last()};
    }
    QList<int> result = selected;
    for (int position : chosen) {
        // A position that is chosen twice, or is already selected, appears only once.
        if (!result.contains(position))
            result.append(position);
    }
    std::sort(result.begin(), result.end());
    return result;
}

int FirstLowBaseSelected(const QList<int> &selected, const CItemFlags &flags)
{
    QList<int> sorted = selected;
    // Sorting first makes the reported position the lowest low-base one, whatever order selected
    // is in.
    std::sort(sorted.begin(), sorted.end());
    for (int position : sorted) {
        if (!flags.GetFlag(position))
            return position;
    }
    return -1;
}

QList<int> DropLowBase(const QList<int> &selected, const CItemFlags &flags)
{
    QList<int> result;
    // The order of selected is kept here, unlike in FirstLowBaseSelected, which sorts.
    for (int position : selected) {
        if (flags.GetFlag(position))
            result.append(position);
    }
    return result;
}

QList<int> MatchSetLines(const QStringList &lines, const QStringList &listTexts)
{
    QStringList keys;
    keys.reserve(listTexts.size());
    // The keys are built once in list order, so indexOf finds the first matching list text. The
    // lines themselves are compared as given, without trimming or upper-casing.
    for (const QString &text : listTexts)
        keys.append(UpperLatin1(text.trimmed()));
    QList<int> result;
    for (const QString &line : lines) {
        const int position = int(keys.indexOf(line));
        if (position >= 0 && !result.contains(position))
            result.append(position);
    }
    return result;
}

QStringList SetLinesFor(const QList<int> &selected, const QStringList &listTexts)
{
    QList<int> sorted = selected;
    std::sort(sorted.begin(), sorted.end());
    QStringList lines;
    for (int position : sorted) {
        // Positions outside listTexts are dropped, and the lines follow ascending position rather
        // than selection order.
        if (position >= 0 && position < listTexts.size())
            lines.append(UpperLatin1(listTexts.at(position).trimmed()));
    }
    return lines;
}

QString CheckOk(int chosenItems, int chosenCombos)
{
    return chosenItems > 0 || chosenCombos > 0 ? QString() : QStringLiteral("No Items Selected");
}

bool FitsArity(int arity, int chosenItems, int chosenCombos)
{
    if (arity != 1)
        return true;
    // Example: arity 1 with one item and no combo fits, but one item and one combo does not. Arity
    // 2 accepts any counts.
    return chosenItems + chosenCombos <= 1;
}

QList<bool> ComputeLowBaseFlags(const CSurveyBase &survey, const CRespondentSet &base, const CItemList &candidates,
                                int threshold, const std::function<void()> &step)
{
    QList<bool> flags;
    CRespondentSet having;
    for (int i = 0; i < candidates.GetCount(); ++i) {
        // Each candidate's respondents within base are selected into having, which is reused
        // across the loop, and then counted. Example: with threshold 50, a count of 50 gives true
        // and a count of 49 gives false.
        survey.SelectOne(int(candidates.GetCode(i)), false, base, having);
        flags.append(survey.Count(having) >= threshold);
        if (step)
            step();
    }
    return flags;
}

QString LowBaseNote(int threshold)
{
    return KNum::Format("Gray Rows Have Less than %d Respondents", threshold);
}

bool ParseThreshold(const QString &text, int &threshold)
{
    const QString trimmed = text.trimmed();
    // The cap of seven characters keeps the parsed value within int before the 1000000 check, and
    // the digit test below refuses any sign or inner blank.
    if (trimmed.isEmpty() || trimmed.size() > 7)
        return false;
    for (QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int value = KNum::Atoi(trimmed);
    if (value > 1000000)
        return false;
    threshold = value;
    return true;
}

QString CheckSetName(const QString &name)
{
    // The length is checked before IsPlainName, so an overlong name gets the length message even
    // if its characters are also refused.
    if (name.size() > MaxSetNameLength)
        return KNum::Format("The set name must be no longer than %d characters", MaxSetNameLength);
    if (!IsPlainName(name))
        return QStringLiteral("Only letters, spaces, and numbers are allowed");
    return QString();
}

} // namespace KSelection
