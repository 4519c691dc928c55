#pragma once

#include "common/ColorRef.h"

#include <QList>
#include <QString>
#include <QStringList>

class CItemList;
class CRespondentSet;
class CSurveyBase;

// One line of a profile: a label with the market's and the target's percent.
class CProfileRow
{
public:
    // Target percent over market percent times 100, truncated toward zero; 0 when the
    // market percent is 0.
    int Index() const;

    QString label;
    double marketPercent = 0.0;
    double targetPercent = 0.0;
};

using CProfileRowArray = QList<CProfileRow>;

// The survey's exposure items (media of type 5 or 8) profiled over the market and a target,
// and their nine titled groups: radio, weekday television, cable, daily newspaper, the radio,
// television and newspaper exposure groups, internet and billboards. Fixed positions in the
// list of exposure items make up each group; the cable group takes the three cable items by
// name when the survey has all of them.
class CExposureGroups
{
public:
    static constexpr int kGroupCount = 9;
    // The colour of grid rows that belong to no group.
    static constexpr KColorRef kGrey = 0x808080;

    // What the rows are computed from; the lists and sets belong to the caller.
    struct Params
    {
        const CSurveyBase *survey = nullptr;
        const CItemList *media = nullptr;
        const CRespondentSet *base = nullptr;
        const CRespondentSet *target = nullptr;
        double weightedBase = 0.0;
        double weightedTarget = 0.0;
    };

    // The names of the three cable items, in the order the cable group lists them.
    static const QStringList &CableItemNames();

    // Collects the exposure rows and lays out the nine groups and the colours of their grid rows.
    void Build(const Params &params);
    // The nine group titles; an empty title is a group that is not shown.
    void GetTitles(QStringList &out) const;
    // The colour of the grid row: that of the group whose title, rows or blank row it is;
    // grey past the last group.
    KColorRef GetColour(int row) const;
    void GetGroupRows(int group, CProfileRowArray &out) const;
    // The grid rows of the page: one per exposure item and nine more, or as many as the shown
    // groups write when that is more (each its title, its rows and a blank row).
    int RowCount() const;
    // The exposure rows in the media list's order.
    const CProfileRowArray &AllRows() const { return m_allRows; }

    // The percent of the set's members having the item, of the total: the members' weighted
    // count truncated to a whole number over the total; 0 when the total is 0.
    double Percent(uint code, const CRespondentSet &set, int total) const;
    // The codes of the cable items the survey has (the first item of each name), in name order.
    void FindCableItems(QList<uint> &out) const;
    // "INTERNET EXPOSURE AVG. DAY" when the survey has internet media, else "... AVG. WEEK".
    QString InternetTitle() const;
    void Clear();

private:
    struct Group
    {
        QString title;
        CProfileRowArray rows;
        KColorRef colour = kGrey;
    };

    void CollectRows();
    // The group shows the exposure rows first ... first + count - 1 that were collected.
    void SetGroup(int group, const QString &title, int first, int count, KColorRef colour);
    void SetGroupRows(int group, const QString &title, const CProfileRowArray &rows, KColorRef colour);
    // The cable group: one row per cable item, in name order.
    void BuildCableGroup(const QList<uint> &codes);
    // A row of the item's market and target percent.
    CProfileRow MakeRow(const QString &label, uint code) const;

    Params m_params;
    CProfileRowArray m_allRows;
    Group m_groups[kGroupCount];
    // One colour per grid row of the shown groups, in page order.
    QList<KColorRef> m_colours;
};
