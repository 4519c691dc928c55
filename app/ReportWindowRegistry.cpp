/*
 * Owns the program's report windows: one per title, in a map ordered by title, plus two fixed
 * Quick Profile slots. Each window is closed through Destroy, which calls Close before the object
 * is deleted. Register, Remove, SetSlot and CloseAll always take a window out of its map entry or
 * slot before closing it, so code run during Close finds no stale entry. The destructor empties
 * everything, so no window outlives the registry.
 */
#include "app/ReportWindowRegistry.h"

CReportWindowRegistry::~CReportWindowRegistry()
{
    CloseAll();
}

void CReportWindowRegistry::Destroy(std::unique_ptr<IReportWindow> window)
{
    if (window)
        window->Close();
}

IReportWindow *CReportWindowRegistry::Find(const QString &title) const
{
    const auto it = m_windows.find(title);
    return it == m_windows.end() ? nullptr : it->second.get();
}

void CReportWindowRegistry::Register(const QString &title, std::unique_ptr<IReportWindow> window)
{
    // Any window already under the title is closed first. A null window therefore just removes the
    // entry, and only non-null windows are stored, which OpenCount relies on when it calls IsOpen
    // without a check.
    Remove(title);
    if (window)
        m_windows.emplace(title, std::move(window));
}

bool CReportWindowRegistry::Remove(const QString &title)
{
    const auto it = m_windows.find(title);
    if (it == m_windows.end())
        return false;
    // Taken out of the map first, so that a window that reports its closing finds no entry.
    std::unique_ptr<IReportWindow> window = std::move(it->second);
    m_windows.erase(it);
    Destroy(std::move(window));
    return true;
}

IReportWindow *CReportWindowRegistry::Slot(int slot) const
{
    return slot >= 0 && slot < SlotCount ? m_slots[slot].get() : nullptr;
}

void CReportWindowRegistry::SetSlot(int slot, std::unique_ptr<IReportWindow> window)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    std::unique_ptr<IReportWindow> old = std::move(m_slots[slot]);
    Destroy(std::move(old));
    m_slots[slot] = std::move(window);
}

void CReportWindowRegistry::CloseAll()
{
    std::map<QString, std::unique_ptr<IReportWindow>> windows;
    // Swapping the map out first leaves m_windows empty while each window closes, so Find and
    // Titles see none of them during the closing.
    windows.swap(m_windows);
    for (auto &entry : windows)
        Destroy(std::move(entry.second));
    for (int slot = 0; slot < SlotCount; ++slot)
        SetSlot(slot, nullptr);
}

QStringList CReportWindowRegistry::Titles() const
{
    QStringList titles;
    for (const auto &entry : m_windows)
        titles.append(entry.first);
    return titles;
}

int CReportWindowRegistry::OpenCount() const
{
    int count = 0;
    for (const auto &entry : m_windows)
        count += entry.second->IsOpen() ? 1 : 0;
    for (const auto &window : m_slots)
        count += window && window->IsOpen() ? 1 : 0;
    return count;
}

bool CReportWindowRegistry::IsEmpty() const
{
    if (!m_windows.empty())
        return false;
    for (const auto &window : m_slots) {
        if (window)
            return false;
    }
    return true;
}
