#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CItemList;
class CSavedIndexList;
class CSurveyBase;

// The names of the files that keep the last choice of a selection, one per arity: the numbers
// 0 to n followed by a dot and the extension, "u" for any number of items (-1) and "m" for
// every other arity.
class CDataFileNameSet
{
public:
    CDataFileNameSet(const QString &extension, int count);

    // -1 gives the "u" name, 0 to n the numbered name, anything else the "m" name.
    QString GetName(int index) const;

    // The sets of the target and of the media choices.
    static CDataFileNameSet Targets() { return CDataFileNameSet(QStringLiteral("tgt"), 5); }
    static CDataFileNameSet Media() { return CDataFileNameSet(QStringLiteral("med"), 50); }

private:
    QStringList m_numbered;
    QString m_anyName;
    QString m_manyName;
};

// What the selection dialog reports besides OK or Cancel: it was closed to change the minimum
// number of respondents, and the new minimum.
struct CSelectionOutcome
{
    bool minimumChanged = false;
    int newMinimum = 0;
};

// Loads the list of last-chosen positions that the file of that name in the survey's
// selections folder remembers, and returns those of them a list of candidateCount
// candidates holds, each once; the list can then save the new choice.
QList<uint> LoadRememberedChoice(const CSurveyBase &survey, const QString &fileName, int candidateCount,
                                 CSavedIndexList &list);

// The positions in `to` of the items at the positions in `from`, found by item code, in the
// order given; a position outside `from`, an item that `to` lacks and a repeat are dropped.
QList<uint> MapPositionsByCode(const QList<uint> &positions, const CItemList &from, const CItemList &to);

// Media types a media selection offers: type 9, and every type below 5 except -10.
bool IsSelectableMediaType(int type);

// Empties the list and fills it with the survey's media (items of kind 11) of a selectable
// type; the type of each is appended to types.
void GetSelectableMedia(const CSurveyBase &survey, CItemList &list, QList<int> &types);

// True for a station name with a band after its first "-" ("WAAA-FM", "WAAA-AM2"); false for
// two names joined by a "/" and for a name without a band.
bool IsBandSuffixed(const QString &name);
