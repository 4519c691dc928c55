#include "reports/planning/ReorderComboReport.h"

#include "common/Numbers.h"
#include "report/ReportHost.h"

#include <QStringList>

CReorderComboReport::CReorderComboReport(const CSurveyBase *survey, const CRespondentSet &base,
                                         const CBaseLabelDisplay &bases)
    : CComboNetReachReport(survey, base, bases)
{
    m_title = QStringLiteral("Re-Orderable Combo Builder");
}

int CReorderComboReport::GetMediaArity()
{
    return kMaxItems;
}

bool CReorderComboReport::ChooseMedia()
{
    if (!CComboNetReachReport::ChooseMedia())
        return false;
    m_order.clear();
    return true;
}

bool CReorderComboReport::AskMoreMedia()
{
    return false;
}

bool CReorderComboReport::AcceptsChosenGroup()
{
    return CheckItemCount(m_media.GetCount() + static_cast<int>(m_chosenCombos.size()));
}

bool CReorderComboReport::CheckItemCount(int items)
{
    if (items >= 1 && items <= kMaxItems)
        return true;
    GetHost().ShowMessage(KNum::Format("You must pick between 1 and %d items", kMaxItems));
    return false;
}

void CReorderComboReport::ArrangeRows(CNamedListItemArray &rows)
{
    if (m_order.isEmpty()) {
        // The group's lines are its data lines before its total line; with one group they
        // are the listing's first lines, so a position among them is a row of the listing.
        QStringList names;
        for (const CNamedListItem &row : std::as_const(rows)) {
            if (!row.IsFlagSet())
                names.append(row.GetName());
        }
        if (names.size() < 2)
            return; // no group, or a group without lines of its own
        names.removeLast();
        QList<uint> order;
        if (!GetHost().ChooseOrder(names, order, CSelectionRequest::Media))
            return;
        // Only an order that places every line exactly once is taken.
        if (order.size() != names.size())
            return;
        QList<bool> placed(names.size(), false);
        for (uint line : std::as_const(order)) {
            if (line >= static_cast<uint>(names.size()) || placed[line])
                return;
            placed[line] = true;
        }
        m_order = order;
    }
    const CNamedListItemArray listed = rows;
    for (int k = 0; k < m_order.size() && k < rows.size(); ++k) {
        if (m_order[k] < static_cast<uint>(listed.size()))
            rows[k] = listed[m_order[k]];
    }
}
