#pragma once

#include <QString>

// What may stand where a user's file belongs and is no file a reader may take whole: a pipe
// (an open for reading would wait for a writer), a link to an endless device, and a file far
// larger than any the program writes (sparse, so it takes no room on disk).
namespace KTest {

enum class EHostileFile { Pipe, LinkToEndlessDevice, OverSize };

struct SHostileFileCase
{
    EHostileFile kind;
    const char *name;
};

inline constexpr SHostileFileCase kHostileFiles[] = {
    {EHostileFile::Pipe, "pipe"},
    {EHostileFile::LinkToEndlessDevice, "link to /dev/zero"},
    {EHostileFile::OverSize, "sparse file over the bound"},
};

// Makes one at the path (which must not exist yet); false when it could not be made.
bool MakeHostileFile(const QString &path, EHostileFile kind);

} // namespace KTest
