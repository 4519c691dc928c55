/*
 * Builds the demographic groups of a report from a survey's items and gives each group's names,
 * codes and weighted shares. Build fills every group: target and genders from fixed entries, ages
 * by name pattern, ethnicity and education by exact names, and income from the survey's items of
 * kind 4 with shortened labels. Build also stores the survey and base that Percent later uses, so
 * Percent returns 0 until Build has run. CGroupDistribution turns home-value items or the age
 * names into bracket rows and codes.
 */
#include "survey/DemoGroupTable.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/TextHelpers.h"
#include "common/UserNotifier.h"
#include "survey/IncomeLabelList.h"
#include "survey/Survey.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const char *const kGroupNames[KDemoGroupCount] = {"TARGET", "AGES", "GENDERS", "ETHNICITY", "INCOME", "EDUCATION"};

constexpr quint32 kGenderColour = 255;        // red
constexpr quint32 kAgeColour = 16711680;      // blue
constexpr quint32 kEthnicityColour = 0;       // black
constexpr quint32 kIncomeColour = 128;        // dark red
constexpr quint32 kEducationColour = 65280;   // green

const CItemList &EmptyList()
{
    static const CItemList empty;
    return empty;
}

} // namespace

const QList<int> &DemographicDisplayOrder()
{
    static const QList<int> order = {KDemoGenders, KDemoAges, KDemoEthnicity, KDemoIncome, KDemoEducation};
    return order;
}

QString DemographicsNote()
{
    return QStringLiteral("DEMOGRAPHICS MAY NOT ADD UP TO 100% BECAUSE SOME RESPONDENTS DO NOT REPORT ONE OR "
                          "MORE DEMOGRAPHICS");
}

// A name like "AGE 18-24" is split on spaces, plus and minus signs into "AGE", "18" and "24", and
// any token that Atoi reads as nonzero makes it an age name. A bare "AGE " prefix with no such
// number is refused.
bool IsAgeName(const QString &name)
{
    if (!name.startsWith(QLatin1String("AGE ")))
        return false;
    static const QRegularExpression separators(QStringLiteral("[ +-]+"));
    const QStringList tokens = name.split(separators, Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (KNum::Atoi(token) != 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------

CDemoGroupTable::CDemoGroupTable(IUserNotifier *notifier) : m_notifier(notifier) {}

// An out-of-range group gives one shared empty list, so Count, Code and ItemName on it return the
// empty list's results rather than indexing m_groups.
const CItemList &CDemoGroupTable::Group(int group) const
{
    if (group < 0 || group >= KDemoGroupCount)
        return EmptyList();
    return m_groups[group];
}

int CDemoGroupTable::Count(int group) const { return Group(group).GetCount(); }

uint CDemoGroupTable::Code(int group, int i) const { return Group(group).GetCode(i); }

QString CDemoGroupTable::GroupName(int group) const
{
    if (group < 0 || group >= KDemoGroupCount)
        return QStringLiteral("INVALID DEMO");
    return QLatin1String(kGroupNames[group]);
}

QString CDemoGroupTable::ItemName(int group, int i) const
{
    const QString &name = Group(group).GetName(i);
    // Age items reached the group only through IsAgeName, so their names start with the four
    // characters "AGE ", which are dropped here.
    return group == KDemoAges ? name.mid(4) : name;
}

void CDemoGroupTable::ItemNames(int group, QStringList &out) const
{
    out.clear();
    for (int i = 0; i < Count(group); ++i)
        out.append(ItemName(group, i));
}

QStringList CDemoGroupTable::ItemNames(int group) const
{
    QStringList out;
    ItemNames(group, out);
    return out;
}

QString CDemoGroupTable::QualifiedItemName(int group, int i) const
{
    return GroupName(group) + QStringLiteral("--") + ItemName(group, i);
}

// The divisor is the weighted count of base respondents having any of baseCodes, cut to a whole
// number. A weighted count of 0.7 therefore becomes 0 and gives 0 rather than a share.
double CDemoGroupTable::Percent(uint itemCode, const QList<uint> &baseCodes) const
{
    if (!m_survey)
        return 0.0;
    CRespondentSet audience;
    m_survey->SelectAny(baseCodes, false, m_base, audience);
    const double divisor = std::trunc(m_survey->WeightedCount(audience));
    if (divisor == 0)
        return 0.0;
    CRespondentSet having;
    m_survey->SelectOne(int(itemCode), false, audience, having);
    return m_survey->WeightedCount(having) / divisor * 100.0;
}

double CDemoGroupTable::PercentOf(uint itemCode, uint baseCode) const
{
    return Percent(itemCode, QList<uint>{baseCode});
}

// Clears every group first, so Build can be called again for another survey or base without
// keeping old entries.
void CDemoGroupTable::Build(const CSurveyBase &survey, const CRespondentSet &base, const CItemList &items,
                            uint targetCode)
{
    m_survey = &survey;
    m_base.Copy(base);
    for (CItemList &group : m_groups)
        group.RemoveAll();

    m_groups[KDemoTarget].Add(QStringLiteral("TARGET"), targetCode, 0, 0, 0);
    m_groups[KDemoGenders].Add(QStringLiteral("MALE"), 1, 0, 0, 0);
    m_groups[KDemoGenders].Add(QStringLiteral("FEMALE"), 2, 0, 0, 0);

    for (int i = 0; i < items.GetCount(); ++i) {
        if (IsAgeName(items.GetName(i)))
            m_groups[KDemoAges].Add(items.GetName(i), items.GetCode(i), 0, 0, 0);
    }

    MatchNames(items, KDemoEthnicity, {"WHITE", "BLACK", "HISPANIC", "ASIAN", "OTHER"});

    CItemList &income = m_groups[KDemoIncome];
    survey.ItemsOfKind(4, income);
    CIncomeLabelList labels(income.Names());
    labels.Shorten();
    for (int i = 0; i < income.GetCount(); ++i)
        income.SetName(i, labels.Labels().at(i));

    MatchNames(items, KDemoEducation,
               {"H.S. OR LESS", "H.S. GRADUATE", "SOME COLLEGE", "COLLEGE DEGREE", "ADVANCED DEGREE"});

    m_colours.clear();
    AddColours(KDemoGenders, kGenderColour, m_colours);
    AddColours(KDemoAges, kAgeColour, m_colours);
    AddColours(KDemoEthnicity, kEthnicityColour, m_colours);
    AddColours(KDemoIncome, kIncomeColour, m_colours);
    AddColours(KDemoEducation, kEducationColour, m_colours);
}

// Names are compared upper-cased and trimmed, but an entry keeps the wanted name as given. Entries
// follow the survey's item order. A survey name matching twice adds two entries, and any count
// other than the wanted count is reported through the notifier, or the application's notifier
// where none was given.
void CDemoGroupTable::MatchNames(const CItemList &items, int group, const QStringList &wantedNames)
{
    if (group < 0 || group >= KDemoGroupCount)
        return;
    QStringList wanted;
    for (const QString &name : wantedNames)
        wanted.append(UpperTrim(name));
    // Each found item keeps the wanted name it matched, so names and codes stay together even
    // when the survey lists the items in another order.
    CItemList found;
    for (int i = 0; i < items.GetCount(); ++i) {
        const QString name = UpperTrim(items.GetName(i));
        for (qsizetype w = 0; w < wanted.size(); ++w) {
            if (name == wanted.at(w))
                found.Add(wantedNames.at(w), items.GetCode(i), 0, 0, 0);
        }
    }
    m_groups[group] = found;
    // With the five wanted names and four found, the message reports 5 searched and 4 found, and
    // the group keeps those four.
    if (found.GetCount() != wantedNames.size()) {
        IUserNotifier &notifier = m_notifier ? *m_notifier : AppNotifier();
        notifier.ShowMessage(KNum::Format("Error finding group %s.  %d items were searched, but %d items were found",
                                             wantedNames.join(QStringLiteral(", ")).toLatin1().constData(),
                                             int(wantedNames.size()), found.GetCount()));
    }
}

// The loop runs to Count inclusive, so it adds one more colour than the group has items: the two
// genders give three entries.
void CDemoGroupTable::AddColours(int group, quint32 colour, QList<quint32> &colours) const
{
    for (int i = 0; i <= Count(group); ++i)
        colours.append(colour);
}

// ---------------------------------------------------------------------------------------

void CGroupDistribution::InitHomeValueGroups(const CSurveyBase &survey)
{
    // With ten brackets and nine items of kind 14, the last bracket is dropped and nine rows are
    // kept. Eight items still leave a mismatch after the one removal and throw.
    CBracketTable table;
    table.CopyFrom(HomeValueBrackets());
    CItemList items;
    survey.ItemsOfKind(14, items);
    if (items.GetCount() < table.Count())
        table.RemoveLast();
    if (items.GetCount() != table.Count())
        throw CKelvoError(QStringLiteral("Wrong # of Home Value Groups"));
    brackets.CopyFrom(table);
    codes = items.Codes();
}

// Reads ages from ItemNames, which has the "AGE " prefix already removed. "18-24" splits into two
// parts and gives the row 18, 21, 24. A name such as "75+" has no minus sign and gets the fixed
// row 75, 80, 81. Codes are appended in the same order as the rows.
void CGroupDistribution::InitFromGroupLabels(const CDemoGroupTable &table)
{
    CBracketTable ages;
    const QStringList names = table.ItemNames(KDemoAges);
    for (const QString &name : names) {
        const QStringList parts = name.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (parts.size() == 2) {
            const double low = KNum::Atof(parts.at(0));
            const double high = KNum::Atof(parts.at(1));
            ages.AddRow(low, (low + high) * 0.5, high);
        } else {
            ages.AddRow(75, 80, 81);
        }
    }
    brackets.CopyFrom(ages);
    codes.clear();
    for (int i = 0; i < table.Count(KDemoAges); ++i)
        codes.append(table.Code(KDemoAges, i));
}
