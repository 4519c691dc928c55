#pragma once

#include "selection/ItemFlags.h"
#include "common/ItemList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CRespondentSet;
class CStringPairItem;
class CSurveyBase;

// The rules of the media and target selection that do not need a window: which items are
// listed, which positions a category, a search or a saved set selects, how the choice reacts
// to low-base items, and whether OK may end the selection. Positions are positions in the
// shown items.
namespace KSelection {

// The survey's basic media: its media (kind 11) of type 9, or of a type below 5 other than -10,
// in survey order.
void CollectBasicMedia(const CSurveyBase &survey, CItemList &list);

// The positions that a selection list holds after the positions were selected one by one:
// all of them (in range, each once, ascending) for a list of many, the last one in range for
// a list of one. Positions outside the list are passed over.
QList<int> PreselectedPositions(const QList<uint> &positions, int count, bool single);

// The shown items that a category lists, in list order: without a pattern those whose media
// type is the category's code; with one, those whose name contains the pattern (letter case
// counts).
QList<int> CategoryMatches(const CSurveyBase &survey, const CItemList &shown, const CStringPairItem &category);

// The positions of the names that contain the search text, ignoring letter case; the text is
// trimmed first and an empty text matches every name.
QList<int> SearchMatches(const QString &searchText, const QStringList &names);

// Which of several positions chosen for a one-item list becomes its selection: the first (a
// search's matches) or the last (a category's matches, as if each were selected in turn).
enum class ESingleTakes { First, Last };

// The selection after chosen positions are added: with single set one of the chosen replaces
// the selection, otherwise the chosen join what was selected. The result is ascending.
QList<int> AddChosen(const QList<int> &selected, const QList<int> &chosen, bool single,
                     ESingleTakes takes = ESingleTakes::First);

// The first selected position whose flag says "too few respondents", -1 when none.
int FirstLowBaseSelected(const QList<int> &selected, const CItemFlags &flags);
// The selection without its low-base positions.
QList<int> DropLowBase(const QList<int> &selected, const CItemFlags &flags);

// The list positions whose text, upper-cased and trimmed, equals a line of a saved set (the
// first such position for each line, each position once), in line order of first match.
QList<int> MatchSetLines(const QStringList &lines, const QStringList &listTexts);

// The lines a saved set holds for the selected entries: each text upper-cased and trimmed.
QStringList SetLinesFor(const QList<int> &selected, const QStringList &listTexts);

// The message that keeps the selection open on OK, empty when OK may end it.
QString CheckOk(int chosenItems, int chosenCombos);

// Whether a choice fits the number of items asked for, as the selection lets the user make it:
// asked for one, one item or one combo, the lists taking one row and an item and a combo
// excluding each other; any other count is not enforced.
bool FitsArity(int arity, int chosenItems, int chosenCombos);

// One flag per candidate: true when at least threshold respondents of the base have the
// candidate's item. step, when given, is called once per candidate.
QList<bool> ComputeLowBaseFlags(const CSurveyBase &survey, const CRespondentSet &base,
                                const CItemList &candidates, int threshold,
                                const std::function<void()> &step = {});

// The note shown over a target list greyed for low bases.
QString LowBaseNote(int threshold);

// The threshold typed in the low-base prompt: true with the value when the text is a whole
// number from 0 to 1000000.
bool ParseThreshold(const QString &text, int &threshold);

// The message that refuses a set name, empty when the name may be used.
QString CheckSetName(const QString &name);
constexpr int MaxSetNameLength = 50;

} // namespace KSelection
