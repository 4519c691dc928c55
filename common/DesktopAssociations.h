#pragma once

#include <QString>
#include <QStringList>

// The desktop's file type associations, read the freedesktop way: the programs installed as
// ".desktop" entries under the data folders' "applications" folders (XDG_DATA_HOME, then
// XDG_DATA_DIRS) with the types each says it opens, and the "mimeapps.list" files of the
// configuration and data folders, which add programs to a type or take them away. Asking
// them takes no time, unlike the desktop's opener, which may search on for seconds before it
// gives up on a file that nothing opens.
class CDesktopAssociations
{
public:
    // Whether an installed program opens files of the type, of one of its aliases or of a
    // type it is a kind of (a workbook is a zip archive). The catch-all of binary files
    // (application/octet-stream) does not count: a program for any file is no reader.
    static bool HasProgramForType(const QString &mimeType);
    // The same for the type of the file at the path (from its name and contents).
    static bool HasProgramFor(const QString &path);

    // The ".desktop" entries (by desktop file id) that open one of the types: the additions
    // of the mimeapps.list files and the entries' own types, without those a list took away
    // and without entries that are hidden or whose program is not installed.
    static QStringList ProgramsFor(const QStringList &mimeTypes);
};
