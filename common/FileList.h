#pragma once

#include "common/PathName.h"

#include <QString>
#include <QStringList>

// The lower-cased names of the folder entries that match one wildcard path, in name order,
// with the wildcard's folder part.
class CFileList : public QStringList
{
public:
    // Lists the entries at once. With at least one match, the folder becomes the wildcard path
    // up to and including its last separator; with none, the list and the folder stay empty.
    explicit CFileList(const QString &wildcardPath, KWildcardRule rule = KWildcardRule::Plain);

    const QString &GetFolder() const { return m_folder; }

    // Empties the list given and appends the folder followed by each entry's name as the
    // folder holds it (not lower-cased, so the path opens on a case-sensitive file system);
    // "." and ".." are skipped by name.
    void GetFullPaths(QStringList &paths) const;

    // The folder followed by the i-th entry's name as the folder holds it.
    QString GetFullPath(qsizetype i) const { return m_folder + m_names.at(i); }

private:
    QString m_folder;
    QStringList m_names; // the entries' names as found, parallel to the list
};
