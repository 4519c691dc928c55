#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of an item list as a record.
struct ItemEntry
{
    QString name;
    uint count = 0;
    uint code = 0;
    uint kind = 0;
    uint width = 0;
};

// The program's list of survey items: five parallel arrays (code, name, respondent count,
// definition kind, field width) that every operation changes together. A list is a value.
class CItemList
{
public:
    virtual ~CItemList() = default;

    int GetCount() const { return static_cast<int>(m_codes.size()); }

    // Every array to n entries; new entries have an empty name and zero fields.
    void SetSize(int n);
    void RemoveAt(int i);
    void RemoveAll();

    // Note the order: width comes before kind.
    void Add(const QString &name, uint code, uint count, uint width, uint kind);
    void AddFrom(const CItemList &other, int i);
    void Copy(const CItemList &other) { *this = other; }

    // Appends every entry of the other list; with a prefix each name becomes "prefix (name)".
    void Append(const CItemList &other, const QString &prefix);

    void InsertAt(int i, const QString &name, uint code, uint count, uint width, uint kind);

    ItemEntry GetAt(int i) const;
    void SetAt(int i, const ItemEntry &entry);

    // The code of the first entry whose name equals the given one exactly (case-sensitive);
    // with a prefix length other than -1 only the first that many characters are compared.
    // -1 when none matches.
    int FindCode(const QString &name, int prefixLength = -1) const;

    // FindCode of the whole name; with retry, then of the name followed by "/" as a prefix.
    // When neither finds it, tells the user "Could not find:" with the name and returns -1.
    int FindOrWarn(const QString &name, bool retryWithSlash) const;

    // The code of the first of the names that the list holds; -1 when it holds none.
    int FindFirstCode(const QStringList &names) const;

    // Fields of entry i.
    uint GetCode(int i) const { return m_codes.at(Checked(i)); }
    const QString &GetName(int i) const { return m_names.at(Checked(i)); }
    uint GetItemCount(int i) const { return m_counts.at(Checked(i)); }
    uint GetKind(int i) const { return m_kinds.at(Checked(i)); }
    uint GetWidth(int i) const { return m_widths.at(Checked(i)); }

    void SetName(int i, const QString &name) { m_names[Checked(i)] = name; }
    void SetItemCount(int i, uint count) { m_counts[Checked(i)] = count; }

    // The arrays as a whole.
    const QList<uint> &Codes() const { return m_codes; }
    const QStringList &Names() const { return m_names; }
    const QList<uint> &Counts() const { return m_counts; }
    const QList<uint> &Kinds() const { return m_kinds; }
    const QList<uint> &Widths() const { return m_widths; }

    bool operator==(const CItemList &other) const = default;

private:
    // Raises an error for a position outside the list instead of reading past it.
    int Checked(int i) const
    {
        if (i < 0 || i >= GetCount()) [[unlikely]]
            ThrowOutside(i);
        return i;
    }
    [[noreturn]] void ThrowOutside(int i) const;

    QList<uint> m_codes;
    QStringList m_names;
    QList<uint> m_counts;
    QList<uint> m_kinds;
    QList<uint> m_widths;
};
