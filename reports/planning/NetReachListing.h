#pragma once

#include "common/NamedListItem.h"
#include "reports/planning/MediaGroupSet.h"
#include "survey/RespondentSet.h"

#include <QList>
#include <QSet>
#include <QString>

class CComboStore;
class CSurveyBase;

// The rows of a net reach listing: a name, the weighted persons reached (truncated) as the
// id, their rating (per cent of the target audience) as the value, and flag 0 for a data row
// or 1 for a text row (a combo definition line or a blank separator).
using CNamedListItemArray = QList<CNamedListItem>;

// The working record of one listing build: what the build reads and what it makes. It lives
// for one row count, one cell fill or one duplication computation.
struct CNetReachContext
{
    // The survey, the target audience (the base respondents of the current gender who match
    // any chosen target), whether the page counts most-often audiences, and the report's user
    // combos (the ones its media selection offered; null: none).
    CNetReachContext(const CSurveyBase *survey, const CRespondentSet &target, bool mostOften,
                     const CComboStore *combos);

    const CSurveyBase *survey = nullptr;
    CRespondentSet target;
    bool mostOften = false;
    // The listing, built by CNetReachListing::Build.
    CNamedListItemArray rows;
    // The combos whose definitions are listed already.
    QSet<QString> listedCombos;
    const CComboStore *combos = nullptr;
    // The group being listed.
    int group = 0;
    // The combo definition lines, appended to the rows at the end of the build.
    CNamedListItemArray definitions;
    // The weighted persons of the target audience: every rating is taken over them.
    double targetPersons = 0.0;
};

// Turns a set of media groups into the net reach listing: for each group one row per medium
// ("  " and its name), one row per combo ("   " and its name), the group's combined net reach
// ("TOTAL COMBINED NET REACH n", every person counted once) and a blank row; after all groups
// the definitions of the combos used, each once: "NAME =", its members after three blanks,
// and a blank row.
class CNetReachListing
{
public:
    virtual ~CNetReachListing() = default;

    // Fills the context's rows from its target audience.
    virtual void Build(CNetReachContext &context) const;
    // Takes copies of the groups after its own.
    virtual void SetGroups(const CMediaGroupSet &groups);
    virtual void ClearGroups();
    // Follows the report's combo store, read again: see CMediaGroupSet::MoveCombos.
    void MoveCombos(const CComboMoves &moves) { m_groups.MoveCombos(moves); }
    // The target persons (truncated) with a non-zero value for any of the codes; on a
    // most-often page the codes' most-often lines are counted.
    virtual int CountAudience(const CNetReachContext &context, const QList<uint> &codes) const;
    virtual int CountItem(const CNetReachContext &context, uint code) const;

    const CMediaGroupSet &Groups() const { return m_groups; }

    // The persons in per cent of the target audience; 0 for an empty target.
    static double Rating(const CNetReachContext &context, int persons);

private:
    void AddMemberRows(CNetReachContext &context) const;
    void AddComboRows(CNetReachContext &context) const;
    void AddTotalRow(CNetReachContext &context) const;
    // The positions of the group's combos that the context's store holds, in group order.
    QList<int> HeldCombos(const CNetReachContext &context) const;

    CMediaGroupSet m_groups;
};
