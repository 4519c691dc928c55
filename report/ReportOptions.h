#pragma once

#include "report/ReportCell.h"
#include "report/TextIdArray.h"
#include "report/ViewSwitch.h"

#include <QString>

// A report's option flag word, its eleven option texts and six option values, its top row,
// its graph menu items and the switch of the data its graphs show. The derived report's
// constructor sets them; the window reads them.
class CReportOptions
{
public:
    // Option flag bits.
    enum : int {
        NoGenderSwitch = 0x2,
        NoTargetChoice = 0x4,
        SummaryList = 0x8,
        JoinMeasureLabels = 0x10,
        InPlaceEditing = 0x20,
        SortableColumns = 0x40,
        CanSave = 0x80,
        GraphsAllowed = 0x100,
        SpecialGraphOption = 0x200,
        GraphsCopySeries = 0x400,
        GraphPerPage = 0x800,
        PrintWithoutGraphTables = 0x1000,
        OverviewPage = 0x2000,
        GraphOnly = 0x4000,
        OfferCombos = 0x8000,
        NoBaseButton = 0x10000,
    };
    static constexpr int TextCount = 11;
    static constexpr int ValueCount = 6;

    void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }
    // Whether any of the bits is set.
    bool HasFlag(int bits) const { return (m_flags & bits) != 0; }

    // Indexes outside 0..10 (texts) and 0..5 (values) are ignored and read as empty / 0.
    void SetText(int index, const QString &text)
    {
        if (index >= 0 && index < TextCount)
            m_texts[index] = text;
    }
    QString GetText(int index) const
    {
        return (index >= 0 && index < TextCount) ? m_texts[index] : QString();
    }
    void SetValue(int index, int value)
    {
        if (index >= 0 && index < ValueCount)
            m_values[index] = value;
    }
    int GetValue(int index) const
    {
        return (index >= 0 && index < ValueCount) ? m_values[index] : 0;
    }

    // Set by the window before every computation: whether page 0 is shown.
    bool IsFirstPage() const { return m_firstPage; }
    void SetFirstPage(bool first) { m_firstPage = first; }

    CCellRow &TopRow() { return m_topRow; }
    const CCellRow &TopRow() const { return m_topRow; }
    CViewSwitch &View() { return m_view; }
    const CViewSwitch &View() const { return m_view; }
    // {label, command, graph-only flag} of the report's graph menu.
    CTextIdArray &GraphMenu() { return m_graphMenu; }
    const CTextIdArray &GraphMenu() const { return m_graphMenu; }

private:
    bool m_firstPage = false;
    CCellRow m_topRow;
    CViewSwitch m_view;
    CTextIdArray m_graphMenu;
    int m_flags = 0;
    QString m_texts[TextCount];
    int m_values[ValueCount] = {};
};
