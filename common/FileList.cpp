/*
 * Lists the matching entries once, keeping each name lower-cased in the list itself and, at the
 * same position, as found in m_names.
 */
#include "common/FileList.h"

#include "common/TextHelpers.h"

CFileList::CFileList(const QString &wildcardPath, KWildcardRule rule)
{
    const QStringList entries = ListMatchingEntries(wildcardPath, rule);
    if (entries.isEmpty())
        return;
    m_folder = CPathName(wildcardPath).GetFolder();
    m_names = entries;
    for (const QString &entry : entries)
        append(LowerLatin1(entry));
}

void CFileList::GetFullPaths(QStringList &paths) const
{
    paths.clear();
    for (const QString &name : m_names) {
        // Compared against the names as found, so only exact dot entries are skipped.
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        paths.append(m_folder + name);
    }
}
