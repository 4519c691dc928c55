#pragma once

#include "survey/BracketTable.h"
#include "common/ItemList.h"
#include "survey/RespondentSet.h"

#include <QList>
#include <QString>
#include <QStringList>

class CSurvey;
class CSurveyBase;
class IUserNotifier;

// The demographic groups of a report, by number.
enum KDemoGroup {
    KDemoTarget = 0,
    KDemoAges = 1,
    KDemoGenders = 2,
    KDemoEthnicity = 3,
    KDemoIncome = 4,
    KDemoEducation = 5,
    KDemoGroupCount = 6,
};

// The order in which reports show the groups: GENDERS, AGES, ETHNICITY, INCOME, EDUCATION.
const QList<int> &DemographicDisplayOrder();

// The footnote of the profile reports.
QString DemographicsNote();

// True for a name such as "AGE 18-24" or "AGE 65+": it begins with "AGE " and, split at
// blanks, "-" and "+", some part reads as a non-zero number.
bool IsAgeName(const QString &name);

// For one survey, base and target, the survey items that make up each demographic group,
// with display names, colours and the percentage of an audience that has an item.
class CDemoGroupTable
{
public:
    // Messages about groups the survey lacks go to the notifier (none: the program's).
    explicit CDemoGroupTable(IUserNotifier *notifier = nullptr);
    virtual ~CDemoGroupTable() = default;

    void SetNotifier(IUserNotifier *notifier) { m_notifier = notifier; }

    int Count(int group) const;
    uint Code(int group, int i) const;
    // Colour i (red in the low byte, then green, then blue); 0 past the end.
    quint32 Colour(int i) const { return m_colours.value(i, 0); }
    const QList<quint32> &Colours() const { return m_colours; }
    // "TARGET", "AGES", ...; "INVALID DEMO" for a number outside the six.
    QString GroupName(int group) const;
    // The item's name; an AGES name without its "AGE " prefix.
    QString ItemName(int group, int i) const;
    void ItemNames(int group, QStringList &out) const;
    QStringList ItemNames(int group) const;
    // GroupName + "--" + ItemName.
    QString QualifiedItemName(int group, int i) const;
    // Of the base respondents who have any of the codes, the weighted percentage who have
    // the item; 0 when they weigh nothing or before Build.
    double Percent(uint itemCode, const QList<uint> &baseCodes) const;
    double PercentOf(uint itemCode, uint baseCode) const;

    // Fills every group from the survey; `items` is the survey's item list (CSurvey::AllItems).
    void Build(const CSurveyBase &survey, const CRespondentSet &base, const CItemList &items, uint targetCode);
    // Sets the group to the survey items whose names (upper-cased, trimmed) are among the
    // wanted names, in the survey's order; tells the user when the numbers differ.
    void MatchNames(const CItemList &items, int group, const QStringList &wantedNames);
    // Appends the colour once for each item of the group and once more.
    void AddColours(int group, quint32 colour, QList<quint32> &colours) const;

    const CItemList &Group(int group) const;

private:
    IUserNotifier *m_notifier;
    CItemList m_groups[KDemoGroupCount];
    QList<quint32> m_colours;
    const CSurveyBase *m_survey = nullptr;
    CRespondentSet m_base;
};

// A grouped variable: a bracket table and the survey item of each bracket (row i belongs to
// code i), with the working fields the reports fill.
struct CGroupDistribution
{
    double total = 0;
    double result = 0;
    double weightSum = 0;
    CBracketTable brackets;
    QList<double> weights;
    QList<uint> codes;

    // The home-value brackets and the survey's kind-14 items. One item fewer than brackets
    // drops the open top bracket; any other difference raises "Wrong # of Home Value Groups".
    void InitHomeValueGroups(const CSurveyBase &survey);
    // One bracket per AGES item of the table: "18-24" gives (18, 21, 24); a name that does not
    // split in two (the open top group, "65+") gives (75, 80, 81).
    void InitFromGroupLabels(const CDemoGroupTable &table);
};
