/*
 * Builds a net reach listing from the held media groups, using a CNetReachContext that carries the
 * survey, the target and the combo store in, and the rows out. Build clears the context and
 * computes the target's weighted persons. It then gives each group its member rows, its combo rows
 * and a total row, in that order, with context.group telling the helpers and HeldCombos which
 * group to read. Combo definitions gather in a separate list, each one once across all groups, and
 * go at the end.
 */
#include "reports/planning/NetReachListing.h"

#include "common/Constants.h"
#include "selection/ComboStore.h"
#include "survey/SurveyBase.h"

#include <cmath>

CNetReachContext::CNetReachContext(const CSurveyBase *survey, const CRespondentSet &target, bool mostOften,
                                   const CComboStore *combos)
    : survey(survey), mostOften(mostOften), combos(combos)
{
    this->target.Copy(target);
}

double CNetReachListing::Rating(const CNetReachContext &context, int persons)
{
    // Worked example: 250 persons of a 1000-person target give 25.0; a zero target gives 0 instead
    // of dividing by zero.
    return context.targetPersons != 0.0 ? persons / context.targetPersons * 100.0 : 0.0;
}

int CNetReachListing::CountAudience(const CNetReachContext &context, const QList<uint> &codes) const
{
    // Works on a local list because codes is const and the most-often conversion is handed the
    // list to rewrite.
    QList<uint> counted = codes;
    if (context.mostOften)
        context.survey->ToMstIndexes(counted);
    CRespondentSet reached;
    context.survey->SelectAny(counted, false, context.target, reached);
    // Truncated, not rounded: 12.7 weighted persons count as 12.
    return static_cast<int>(std::trunc(context.survey->WeightedCount(reached)));
}

int CNetReachListing::CountItem(const CNetReachContext &context, uint code) const
{
    return CountAudience(context, {code});
}

void CNetReachListing::SetGroups(const CMediaGroupSet &groups)
{
    m_groups.CopyFrom(groups);
}

void CNetReachListing::ClearGroups()
{
    m_groups.RemoveAll();
}

void CNetReachListing::Build(CNetReachContext &context) const
{
    // Cleared so that a context built again starts fresh, including which combo definitions are
    // already listed.
    context.rows.clear();
    context.definitions.clear();
    context.listedCombos.clear();
    // Computed before any row is made, because every Rating divides by it.
    context.targetPersons = context.survey->WeightedCount(context.target);
    for (int group = 0; group < m_groups.GetCount(); ++group) {
        context.group = group;
        AddMemberRows(context);
        AddComboRows(context);
        AddTotalRow(context);
    }
    // Definitions follow every group's rows, so all combo definitions come last.
    context.rows.append(context.definitions);
}

QList<int> CNetReachListing::HeldCombos(const CNetReachContext &context) const
{
    // A position the store no longer holds (the user's combos changed while the report was
    // open) is skipped.
    QList<uint> positions;
    m_groups.GetGroupCombos(context.group, positions);
    QList<int> held;
    // With no store the count is 0 and every position is dropped. With 3 combos held, positions
    // {0, 5, 2} give {0, 2}.
    const int count = context.combos ? context.combos->GetCount() : 0;
    for (uint position : std::as_const(positions)) {
        if (position < static_cast<uint>(count))
            held.append(static_cast<int>(position));
    }
    return held;
}

void CNetReachListing::AddMemberRows(CNetReachContext &context) const
{
    CItemList media;
    m_groups.GetGroupItems(context.group, media);
    for (int i = 0; i < media.GetCount(); ++i) {
        const int persons = CountItem(context, media.GetCode(i));
        context.rows.append(CNamedListItem(0, QStringLiteral("  ") + media.GetName(i), persons,
                                           Rating(context, persons)));
    }
}

void CNetReachListing::AddComboRows(CNetReachContext &context) const
{
    for (int combo : HeldCombos(context)) {
        const QString name = context.combos->GetName(combo);
        const int persons = CountAudience(context, context.combos->MemberCodes(combo));
        context.rows.append(CNamedListItem(0, QStringLiteral("   ") + name, persons, Rating(context, persons)));
        // Each use of a combo gets its own data row, but its definition appears once. Definitions
        // are keyed by name, so two combos with one name share a definition.
        if (context.listedCombos.contains(name))
            continue;
        context.listedCombos.insert(name);
        context.definitions.append(CNamedListItem(1, name + QStringLiteral(" ="), 0, 0.0));
        for (const QString &member : context.combos->MemberNames(combo))
            context.definitions.append(CNamedListItem(1, QStringLiteral("   ") + member, 0, 0.0));
        context.definitions.append(KConst::BlankListRow);
    }
}

void CNetReachListing::AddTotalRow(CNetReachContext &context) const
{
    CItemList media;
    m_groups.GetGroupItems(context.group, media);
    // All media and combo member codes are counted together in one selection, so a person reached
    // by several of them counts once.
    QList<uint> codes = media.Codes();
    for (int combo : HeldCombos(context))
        codes.append(context.combos->MemberCodes(combo));
    const int persons = CountAudience(context, codes);
    // Groups are numbered from 1 in the label.
    context.rows.append(CNamedListItem(0, QString(KConst::TotalCombinedNetReach) + QLatin1Char(' ')
                                              + QString::number(context.group + 1),
                                       persons, Rating(context, persons)));
    context.rows.append(KConst::BlankListRow);
}
