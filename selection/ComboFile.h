#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// The text files in which the user's combos live, read from and written to a device so that
// the readers work on a buffer as well as on a file. Texts are 8-bit (Latin-1), one per line.
//
// Definitions ("m_groups.cbg"): a version line (written as 2), the number of combo names, the
// names, then per combo its member count and its member names. Version 1 files give every
// member a second line, which is ignored.
//
// Choice lists ("combos.cbs", "combos_N.cbs"): a version line, then one combo name per line.
//
// Remembered combos ("combos_N.sel"): one combo name per line, no header.

// The combos of one definitions file: names and member lists, by position.
struct CComboDefinitions
{
    QStringList names;
    QList<QStringList> members; // one list per name

    bool operator==(const CComboDefinitions &other) const = default;
};

// What a reader made of a file.
struct CComboFileStatus
{
    enum Kind { Ok, LaterVersion, Damaged };
    Kind kind = Ok;
    int version = 0;
    QString error; // why a damaged file was refused

    bool ok() const { return kind == Ok; }
};

namespace ComboFile {

constexpr int kVersion = 2;        // the definitions version this program writes
constexpr int kFirstLaterVersion = 3;
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024; // far above any real combo file

constexpr const char *kGroupsFileName = "m_groups.cbg";
constexpr const char *kAllChoiceFileName = "combos.cbs";
constexpr const char *kChoiceFilePattern = "combos_%d.cbs";
constexpr const char *kSelectionFilePattern = "combos_%d.sel";

// The lines of a text file: Latin-1, "\n" or "\r\n" line ends, a last line without a line end
// still read. Refuses (false, with a reason) a file larger than kMaxFileSize.
bool ReadLines(QIODevice &device, QStringList &lines, QString *error = nullptr);

// Reads a definitions file. Member names come back upper-cased and trimmed; combo names as
// they stand. A damaged file (empty, a count that is not a number or runs past the end,
// names and member lists that do not pair up) leaves out untouched.
CComboFileStatus ReadDefinitions(QIODevice &device, CComboDefinitions &out);
QByteArray DefinitionsText(const CComboDefinitions &definitions);

// Reads a choice list. A file of a later version gives LaterVersion and no names; an empty
// file gives no names.
CComboFileStatus ReadChoice(QIODevice &device, QStringList &names);

// Writes lines, each followed by "\n", to path as a whole or not at all.
// Raises "Could not save to " followed by the path when it cannot.
void WriteLinesWhole(const QString &path, const QStringList &lines);
void WriteBytesWhole(const QString &path, const QByteArray &bytes);

} // namespace ComboFile
