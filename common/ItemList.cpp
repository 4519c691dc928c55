/*
 * Keeps five parallel arrays of code, name, count, kind and width, one element per item. Each
 * method that adds, removes or resizes changes all five together, so positions stay aligned. GetAt
 * and SetAt move one item as an ItemEntry. Lookups by name return the item's code, not its
 * position, with -1 for not found.
 */
#include "common/ItemList.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/UserNotifier.h"

void CItemList::ThrowOutside(int i) const
{
    throw CKelvoError(KNum::Format("Item position %d is outside the list of %d", i, GetCount()));
}

void CItemList::SetSize(int n)
{
    // A negative size is taken as 0, which lets RemoveAll reuse this to empty every array.
    if (n < 0)
        n = 0;
    m_codes.resize(n);
    m_names.resize(n);
    m_counts.resize(n);
    m_kinds.resize(n);
    m_widths.resize(n);
}

void CItemList::RemoveAt(int i)
{
    Checked(i);
    m_codes.removeAt(i);
    m_names.removeAt(i);
    m_counts.removeAt(i);
    m_kinds.removeAt(i);
    m_widths.removeAt(i);
}

void CItemList::RemoveAll()
{
    SetSize(0);
}

void CItemList::Add(const QString &name, uint code, uint count, uint width, uint kind)
{
    m_codes.append(code);
    m_names.append(name);
    m_counts.append(count);
    m_kinds.append(kind);
    m_widths.append(width);
}

void CItemList::AddFrom(const CItemList &other, int i)
{
    const ItemEntry e = other.GetAt(i);
    Add(e.name, e.code, e.count, e.width, e.kind);
}

void CItemList::Append(const CItemList &other, const QString &prefix)
{
    // Copied first, so appending a list to itself reads a fixed snapshot instead of growing while
    // it loops.
    const CItemList source = other; // the other list may be this one
    for (int i = 0; i < source.GetCount(); ++i) {
        const ItemEntry e = source.GetAt(i);
        // With the prefix "Site" an item "Oak" is added as "Site (Oak)"; an empty prefix keeps
        // names as they are.
        const QString name = prefix.isEmpty() ? e.name
                                              : prefix + QStringLiteral(" (") + e.name + QLatin1Char(')');
        Add(name, e.code, e.count, e.width, e.kind);
    }
}

void CItemList::InsertAt(int i, const QString &name, uint code, uint count, uint width, uint kind)
{
    // Here i may equal the count, which appends at the end; only other positions are passed to
    // Checked.
    if (i < 0 || i > GetCount())
        Checked(i);
    m_codes.insert(i, code);
    m_names.insert(i, name);
    m_counts.insert(i, count);
    m_kinds.insert(i, kind);
    m_widths.insert(i, width);
}

ItemEntry CItemList::GetAt(int i) const
{
    Checked(i);
    return ItemEntry{m_names.at(i), m_counts.at(i), m_codes.at(i), m_kinds.at(i), m_widths.at(i)};
}

void CItemList::SetAt(int i, const ItemEntry &entry)
{
    Checked(i);
    m_codes[i] = entry.code;
    m_names[i] = entry.name;
    m_counts[i] = entry.count;
    m_kinds[i] = entry.kind;
    m_widths[i] = entry.width;
}

int CItemList::FindCode(const QString &name, int prefixLength) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const QString &entry = m_names.at(i);
        // With prefixLength 3, "Oak1" matches "Oak2" because only "Oak" is compared; -1 compares
        // whole names. The first match's code is returned.
        const bool equal = prefixLength == -1
                               ? entry == name
                               : entry.left(prefixLength) == name.left(prefixLength);
        if (equal)
            return static_cast<int>(m_codes.at(i));
    }
    return -1;
}

int CItemList::FindOrWarn(const QString &name, bool retryWithSlash) const
{
    int code = FindCode(name, -1);
    if (code != -1)
        return code;
    QString shown = name;
    if (retryWithSlash) {
        shown = name + QLatin1Char('/');
        // The retry compares the name plus a slash as a prefix, so "Birch" finds an entry named
        // "Birch/North".
        code = FindCode(shown, static_cast<int>(shown.size()));
        if (code != -1)
            return code;
    }
    // The warning names the slashed form when the retry ran.
    AppNotifier().ShowMessage(QStringLiteral("Could not find:\n\t") + shown
                              + QStringLiteral("\nReport may be incorrect"));
    return -1;
}

int CItemList::FindFirstCode(const QStringList &names) const
{
    for (const QString &name : names) {
        const int code = FindCode(name, -1);
        if (code != -1)
            return code;
    }
    return -1;
}
