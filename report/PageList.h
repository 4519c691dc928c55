#pragma once

#include "report/TextIdArray.h"

#include <QList>

// A report's pages: a record {title, graph kind, separator flag} and a flag word each, and
// the page currently shown.
class CPageList
{
public:
    enum : uint {
        MostOftenPage = 2,
        IndexPage = 4,
        OutsideRatingsPage = 8,
    };

    void AddPage(const CTextIdItem &record, uint flags)
    {
        m_records.append(record);
        m_flags.append(flags);
    }
    void AddPage(const QString &title, int graphKind, uint flags)
    {
        AddPage(CTextIdItem{title, graphKind, 0}, flags);
    }
    // Whether some page's flags hold any of the bits.
    bool AnyPageHas(uint bits) const
    {
        for (uint f : m_flags) {
            if (f & bits)
                return true;
        }
        return false;
    }
    // Whether the page (-1: the current page) holds any of the bits; false for no such page.
    bool PageHas(uint bits, int page = -1) const
    {
        page = Resolve(page);
        return page >= 0 && (m_flags[page] & bits) != 0;
    }
    // The record of the page (-1: the current page); an empty record for no such page.
    CTextIdItem GetPage(int page = -1) const
    {
        page = Resolve(page);
        return page >= 0 ? m_records[page] : CTextIdItem();
    }
    int GetPageCount() const { return static_cast<int>(m_records.size()); }
    void RemoveAll()
    {
        m_records.clear();
        m_flags.clear();
    }

    int GetCurrentPage() const { return m_current; }
    void SetCurrentPage(int page) { m_current = page; }

private:
    int Resolve(int page) const
    {
        if (page == -1)
            page = m_current;
        return (page >= 0 && page < m_records.size()) ? page : -1;
    }

    int m_current = 0;
    CTextIdArray m_records;
    QList<uint> m_flags;
};
