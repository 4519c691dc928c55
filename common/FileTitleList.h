#pragma once

#include <QString>
#include <QStringList>

// The distinct upper-cased names (optionally without extension) of the folder entries that
// match one or more wildcards.
class CFileTitleList : public QStringList
{
public:
    // True when an element equals the text exactly.
    bool Contains(const QString &text) const { return contains(text, Qt::CaseSensitive); }

    // When set, names are cut before their first dot.
    void SetStripExtension(bool strip) { m_stripExtension = strip; }

    // Adds the upper-cased names of the entries matching the wildcard path ("folder/*.ext";
    // letter case is ignored in matching), in name order, each once.
    void AddMatching(const QString &wildcardPath);

private:
    bool m_stripExtension = false;
};
