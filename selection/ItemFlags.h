#pragma once

#include <QList>

// One flag per candidate position with a default for positions beyond the stored flags. The
// selection uses it for "has enough respondents": a missing flag counts as enough.
class CItemFlags
{
public:
    void SetDefault(bool flag) { m_default = flag; }
    int GetCount() const { return int(m_flags.size()); }
    bool GetFlag(int position) const
    {
        return position >= 0 && position < m_flags.size() ? m_flags.at(position) : m_default;
    }
    // Flags given as numbers (the report's flag array): anything but 0 is true.
    template <typename T> void CopyFlags(const QList<T> &flags)
    {
        m_flags.clear();
        for (const T &flag : flags)
            m_flags.append(flag != T(0));
    }
    void CopyFlags(const QList<bool> &flags) { m_flags = flags; }
    // True when at least one flag is stored.
    bool HasFlags() const { return !m_flags.isEmpty(); }

private:
    QList<bool> m_flags;
    bool m_default = true;
};
