/*
 * Splits paths by plain text search for the last dot and separator, and looks up the file system:
 * FolderEntries lists a folder in a fixed case-insensitive order that both wildcard listing and
 * ResolvePathCase rely on, WildcardAt matches one name, and ResolvePathCase tries each element
 * exactly before scanning its folder.
 */
#include "common/PathName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString CPathName::GetExtension() const
{
    const qsizetype dot = m_path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name counts: "a.b/c" gives ".b/c".
    if (dot < 0)
        return m_path;
    return m_path.mid(dot);
}

QString CPathName::WithExtension(const QString &extension) const
{
    const qsizetype dot = m_path.lastIndexOf(QLatin1Char('.'));
    const qsizetype sep = m_path.lastIndexOf(kPathSeparator);
    // With no separator sep is -1 and any dot qualifies: "c.dat" with "txt" gives "c.txt", while
    // "a.b/c" gives "a.b/c.txt".
    if (dot >= 0 && dot > sep)
        return m_path.left(dot + 1) + extension;
    return m_path + QLatin1Char('.') + extension;
}

QString CPathName::GetFolder() const
{
    const qsizetype sep = m_path.lastIndexOf(kPathSeparator);
    if (sep < 0)
        return QString();
    return m_path.left(sep + 1);
}

QString CPathName::GetTitle() const
{
    // Without a separator lastIndexOf gives -1, so the whole path is the name.
    const QString name = m_path.mid(m_path.lastIndexOf(kPathSeparator) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString GetProgramFilePath(const QString &fileName)
{
    return ResolvePathCase(QCoreApplication::applicationDirPath() + kPathSeparator + fileName);
}

namespace {

QStringList FolderEntries(const QString &folder)
{
    // An empty folder means the current directory.
    QStringList names = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                           | QDir::NoDotAndDotDot,
                                       QDir::NoSort);
    // Name order ignoring case, as a case-insensitive file system lists them; names that
    // differ only in case keep a fixed order among themselves.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a, b) < 0;
    });
    return names;
}

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    // No second separator is added after a folder such as the root "/".
    if (folder.endsWith(kPathSeparator))
        return folder + name;
    return folder + kPathSeparator + name;
}

bool WildcardAt(const QString &name, qsizetype n, const QString &pattern, qsizetype p)
{
    // Iterative matching with one backtrack point for the last "*".
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern.at(p) == QLatin1Char('?')
                       || pattern.at(p).toCaseFolded() == name.at(n).toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            // On a mismatch after a "*", that star takes one more name character and matching
            // resumes just past it.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // With the name used up only stars may remain, so "ab*" matches "ab".
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

QString WithTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(kPathSeparator))
        return folder;
    return folder + kPathSeparator;
}

bool MatchesWildcard(const QString &name, const QString &pattern, KWildcardRule rule)
{
    if (WildcardAt(name, 0, pattern, 0))
        return true;
    const QLatin1String anyExtension(".*");
    // The fallback matches again without the final ".*": "abc0301.*" is tried as "abc0301".
    return rule == KWildcardRule::OptionalExtension && pattern.endsWith(anyExtension)
           && WildcardAt(name, 0, pattern.chopped(anyExtension.size()), 0);
}

QStringList ListMatchingEntries(const QString &wildcardPath, KWildcardRule rule)
{
    const qsizetype sep = wildcardPath.lastIndexOf(kPathSeparator);
    // A wildcard path without a separator searches the current directory.
    const QString folder = sep < 0 ? QString() : wildcardPath.left(sep + 1);
    const QString pattern = wildcardPath.mid(sep + 1);
    QStringList matches;
    // A path ending in a separator has no pattern and lists nothing.
    if (pattern.isEmpty())
        return matches;
    for (const QString &name : FolderEntries(folder)) {
        if (MatchesWildcard(name, pattern, rule))
            matches.append(name);
    }
    return matches;
}

QString ResolvePathCase(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QStringList parts = path.split(kPathSeparator);
    // An absolute path starts at the root; its empty first part is then skipped.
    QString current = path.startsWith(kPathSeparator) ? QString(kPathSeparator) : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // Only a trailing separator is kept, as in "docs/"; doubled ones collapse.
        if (part.isEmpty()) {
            // A leading, doubled or trailing separator.
            if (i == parts.size() - 1 && i > 0)
                current += kPathSeparator;
            continue;
        }
        const QString exact = JoinPath(current, part);
        // Exact names are tried first; the folder scan runs only for an element that differs in
        // case.
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        QString found;
        for (const QString &name : FolderEntries(current)) {
            if (QString::compare(name, part, Qt::CaseInsensitive) == 0) {
                found = name;
                break;
            }
        }
        // Without a match the original path comes back, not a partly resolved one.
        if (found.isEmpty())
            return path;
        current = JoinPath(current, found);
    }
    return current;
}
