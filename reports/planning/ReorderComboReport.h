#pragma once

#include "reports/planning/ComboNetReachReport.h"

#include <QList>

// The Re-Orderable Combo Builder: the Combo Builder for one group of at most ten media and
// combos whose lines the user puts into an order of their own. The first computation after the
// media are chosen asks for the order of the group's lines (media, then combos); a confirmed
// order holds for every page, gender and base until the media are chosen again, and a
// cancelled one leaves the listing's order and is asked for again at the next computation.
// The total line, the blank line and the combo definitions never move.
class CReorderComboReport : public CComboNetReachReport
{
public:
    CReorderComboReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // Up to ten items; the selection file stays the Combo Builder's group file.
    int GetMediaArity() override;
    // One group; a new group forgets the order.
    bool ChooseMedia() override;
    // Puts the group's lines into the user's order, asking for it when there is none.
    void ArrangeRows(CNamedListItemArray &rows) override;
    // The group loop takes one group without asking.
    bool AskMoreMedia() override;
    // 1 to 10 media and combos.
    bool AcceptsChosenGroup() override;

    // True for 1 to kMaxItems items; otherwise says so and returns false.
    virtual bool CheckItemCount(int items);

    // Entry k: the listing line shown at position k; empty until the user confirms an order.
    const QList<uint> &Order() const { return m_order; }

    static constexpr int kMaxItems = 10;

private:
    QList<uint> m_order;
};
