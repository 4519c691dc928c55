/*
 * Adds the upper-cased names of entries matching a wildcard, optionally cut before their first
 * dot, skipping any name already present.
 */
#include "common/FileTitleList.h"

#include "common/PathName.h"
#include "common/TextHelpers.h"

void CFileTitleList::AddMatching(const QString &wildcardPath)
{
    for (const QString &entry : ListMatchingEntries(wildcardPath)) {
        QString name = UpperLatin1(entry);
        if (m_stripExtension) {
            const qsizetype dot = name.indexOf(QLatin1Char('.'));
            if (dot >= 0)
                name.truncate(dot);
        }
        // Checked after cutting, so "A.TXT" and "A.DAT" become a single "A".
        if (!Contains(name))
            append(name);
    }
}
