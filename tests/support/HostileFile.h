#pragma once

#include <QString>

#include <sys/types.h>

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

// The ways a file the program saved comes back damaged: replaced by 4,096 random bytes (the
// same bytes every run), cut to its first half, emptied to no bytes, or grown past the bound
// of the readers (sparse).
enum class EDamage { RandomBytes, FirstHalf, ZeroBytes, OverSize };

struct SDamageCase
{
    EDamage kind;
    const char *name;
};

inline constexpr SDamageCase kDamages[] = {
    {EDamage::RandomBytes, "random bytes"},
    {EDamage::FirstHalf, "cut to half"},
    {EDamage::ZeroBytes, "zero bytes"},
    {EDamage::OverSize, "over the bound"},
};

// Damages the regular file at the path in that way; false when it could not.
bool DamageFile(const QString &path, EDamage kind);

// What may stand where a save would put a user's file and is no regular file: a save refuses
// each and leaves it exactly as it was. A link that leads nowhere is refused too, since writing
// through it would make a file wherever it points.
enum class ENode { LinkToDevice, Pipe, Socket, Folder, LinkToPipe, LinkToFolder, LinkToNothing };

struct SNodeCase
{
    ENode kind;
    const char *name;
};

inline constexpr SNodeCase kRefusedNodes[] = {
    {ENode::LinkToDevice, "link to a zero device"}, {ENode::Pipe, "pipe"},
    {ENode::Socket, "socket"},                  {ENode::Folder, "folder"},
    {ENode::LinkToPipe, "link to a pipe"},      {ENode::LinkToFolder, "link to a folder"},
    {ENode::LinkToNothing, "link to nothing"},
};

// Makes one at the path (which must not exist yet), with what a link leads to beside it (the
// path and ".target"); false when it could not be made.
bool MakeNode(const QString &path, ENode kind);

// Removes what MakeNode made at the path (and where its link led).
void RemoveNode(const QString &path);

// What stands at a path, as far as a save could change it: the node itself (its type, inode,
// device number and link text) and what a link leads to, including whether there is anything.
class CNodeLook
{
public:
    explicit CNodeLook(const QString &path);
    bool operator==(const CNodeLook &other) const = default;

private:
    int m_found = -1;
    mode_t m_type = 0;
    ino_t m_inode = 0;
    dev_t m_device = 0;
    QString m_link;
    int m_targetFound = -1;
    mode_t m_targetType = 0;
    qint64 m_targetSize = 0;
};

} // namespace KTest
