#pragma once

#include <QChar>
#include <QString>

// The one folder separator of every path the program builds.
inline constexpr QChar kPathSeparator = QLatin1Char('/');

// A path text taken apart: extension, folder, title. All searches run over the whole path.
class CPathName
{
public:
    CPathName() = default;
    CPathName(const QString &path) : m_path(path) {}
    virtual ~CPathName() = default;

    const QString &GetPath() const { return m_path; }
    void SetPath(const QString &path) { m_path = path; }

    // From the last "." to the end, dot included; the whole path when it has no dot.
    QString GetExtension() const;

    // The path with its extension replaced by the given one (given without its dot); when the
    // file name has no dot (or the last dot lies in a folder name), "." and the extension are
    // added to the whole path.
    QString WithExtension(const QString &extension) const;

    // Up to and including the last separator; empty when there is none.
    QString GetFolder() const;

    // The part after the last separator, cut before its last dot.
    QString GetTitle() const;

private:
    QString m_path;
};

// The path of a file in the running program's own folder. A file whose name differs only in
// letter case is found (ResolvePathCase).
QString GetProgramFilePath(const QString &fileName);

// The path of an existing file or folder whose name differs from the asked one only in letter
// case, element by element: the path itself when it exists, otherwise each missing element is
// looked up case-insensitively in its folder (the first in name order wins). When some element
// has no such match, the asked path comes back unchanged.
QString ResolvePathCase(const QString &path);

// The folder with a separator at its end (one is added when it has none); empty stays empty.
QString WithTrailingSeparator(const QString &folder);

// How a wildcard pattern ending in ".*" treats a name without that extension part.
enum class KWildcardRule {
    // ".*" needs a dot in the name: "abc*.*" does not match "abcmap".
    Plain,
    // A final ".*" may also stand for nothing, as in the distribution's file patterns:
    // "abc*.*" matches "abcmap" and "abc0301.*" the bare "abc0301".
    OptionalExtension,
};

// True when the name matches the wildcard pattern ("*" any run, "?" one character), ignoring
// letter case as the program's file lookups do.
bool MatchesWildcard(const QString &name, const QString &pattern,
                     KWildcardRule rule = KWildcardRule::Plain);

// The names of the entries of a folder that match a wildcard path ("folder/pattern"), sorted
// by name ignoring case; "." and ".." are never listed. Entries of every kind (files and folders) are given.
QStringList ListMatchingEntries(const QString &wildcardPath,
                                KWildcardRule rule = KWildcardRule::Plain);
