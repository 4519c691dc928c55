/*
 * Reads and writes combo files as Latin-1 lines. ReadLines loads a device up to kMaxFileSize and
 * splits it into lines. ReadDefinitions parses a version, a count of names and the names, then one
 * member count and its members per combo, with CLineCursor refusing any count the file cannot
 * hold. DefinitionsText writes the same layout at kVersion with one line per member. ReadChoice
 * reads a version line and the chosen names, and the Write helpers save text whole through KSave.
 */
#include "selection/ComboFile.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/SaveFile.h"

#include <QIODevice>

#include <algorithm>

namespace ComboFile {

namespace {

// A whole line holding a decimal number and nothing else (blanks around it allowed).
bool ParseNumber(const QString &line, int &value)
{
    const QString text = line.trimmed();
    // Nine characters at most keep any accepted value, such as 999999999, inside an int.
    if (text.isEmpty() || text.size() > 9)
        return false;
    int start = (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
    if (start == text.size())
        return false;
    for (int i = start; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    value = KNum::Atoi(text);
    return true;
}

// Lines ended by "\n"; a line break inside a text would split it in two when read back, so it
// becomes a blank.
QByteArray LinesText(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        QByteArray text = line.toLatin1();
        // A \r is blanked too, because one ending a text would be dropped on reading: ReadLines
        // strips a \r before each \n.
        text.replace('\n', ' ').replace('\r', ' ');
        bytes += text;
        bytes += '\n';
    }
    return bytes;
}

CComboFileStatus Damaged(const QString &why)
{
    CComboFileStatus status;
    status.kind = CComboFileStatus::Damaged;
    status.error = why;
    return status;
}

// Walks the lines of a definitions file, refusing counts that are not numbers or that reach
// past the end of the file.
class CLineCursor
{
public:
    explicit CLineCursor(const QStringList &lines) : m_lines(lines) {}

    bool AtEnd() const { return m_next >= m_lines.size(); }
    qsizetype Remaining() const { return m_lines.size() - m_next; }
    // Take has no bound check, so callers first test AtEnd or rely on a count that TakeCount has
    // checked.
    const QString &Take() { return m_lines[m_next++]; }

    // A count of entries of `linesPerEntry` lines each that must follow it.
    bool TakeCount(int linesPerEntry, int &count, QString &error)
    {
        // This is the 1-based number of the count line, taken before Take moves on.
        const qsizetype line = m_next + 1;
        if (AtEnd()) {
            error = QStringLiteral("The file ends where a count was expected.");
            return false;
        }
        if (!ParseNumber(Take(), count)) {
            error = QStringLiteral("Line %1 should hold a count.").arg(line);
            return false;
        }
        if (count < 0) {
            error = QStringLiteral("The count on line %1 is negative.").arg(line);
            return false;
        }
        // The product is widened to 64 bits so a huge count cannot overflow; a count of 3 with two
        // lines per member needs 6 lines left.
        if (qint64(count) * linesPerEntry > Remaining()) {
            error = QStringLiteral("The file ends before the %1 entries counted on line %2.").arg(count).arg(line);
            return false;
        }
        return true;
    }

private:
    const QStringList &m_lines;
    qsizetype m_next = 0;
};

} // namespace

bool ReadLines(QIODevice &device, QStringList &lines, QString *error)
{
    // Read in pieces, so that a small file costs a small buffer, up to one byte past the limit.
    QByteArray bytes;
    while (bytes.size() <= kMaxFileSize) {
        // Each read asks for at most 64 KiB and never more than one byte past the limit, so a file
        // that is too large is detected without reading all of it.
        const QByteArray piece = device.read(std::min<qint64>(64 * 1024, kMaxFileSize + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > kMaxFileSize) {
        if (error)
            *error = QStringLiteral("The file is too large.");
        return false;
    }
    lines.clear();
    if (bytes.isEmpty())
        return true;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // Each \n ends a line and a \r just before it is dropped, so "a\r\n\nb" gives "a", "" and
        // "b"; a final \n adds no empty line.
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.append(QString::fromLatin1(bytes.constData() + start, stop - start));
        start = end + 1;
    }
    return true;
}

CComboFileStatus ReadDefinitions(QIODevice &device, CComboDefinitions &out)
{
    QStringList lines;
    QString error;
    if (!ReadLines(device, lines, &error))
        return Damaged(error);
    // Blank lines at the end carry nothing (an editor may leave them).
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return Damaged(QStringLiteral("Empty File"));

    CComboFileStatus status;
    if (!ParseNumber(lines.first(), status.version))
        return Damaged(QStringLiteral("The first line should hold the file's version."));
    // A later version returns at once with its number and leaves out unchanged.
    if (status.version >= kFirstLaterVersion) {
        status.kind = CComboFileStatus::LaterVersion;
        return status;
    }
    // Version 1 stores two lines per member; the second one is skipped below.
    const int linesPerMember = status.version == 1 ? 2 : 1;

    CLineCursor cursor(lines);
    cursor.Take(); // the version
    CComboDefinitions read;
    int nameCount = 0;
    if (!cursor.TakeCount(1, nameCount, error))
        return Damaged(error);
    for (int i = 0; i < nameCount; ++i)
        read.names.append(cursor.Take());

    // Member blocks run to the end of the file; members are uppercased and trimmed, while names
    // are kept as written.
    while (!cursor.AtEnd()) {
        int memberCount = 0;
        if (!cursor.TakeCount(linesPerMember, memberCount, error))
            return Damaged(error);
        QStringList members;
        for (int i = 0; i < memberCount; ++i) {
            members.append(cursor.Take().toUpper().trimmed());
            if (linesPerMember == 2)
                cursor.Take();
        }
        read.members.append(members);
    }
    if (read.members.size() != read.names.size())
        return Damaged(QStringLiteral("The file names %1 combos but lists the members of %2.")
                           .arg(read.names.size())
                           .arg(read.members.size()));

    // out changes only here, so a damaged file leaves it as it was.
    out = read;
    return status;
}

QByteArray DefinitionsText(const CComboDefinitions &definitions)
{
    QStringList lines;
    lines.append(QString::number(kVersion));
    lines.append(QString::number(definitions.names.size()));
    lines += definitions.names;
    // ReadDefinitions reads this back only when the names and the member lists are equal in
    // number.
    for (const QStringList &members : definitions.members) {
        lines.append(QString::number(members.size()));
        lines += members;
    }
    return LinesText(lines);
}

CComboFileStatus ReadChoice(QIODevice &device, QStringList &names)
{
    names.clear();
    QStringList lines;
    QString error;
    if (!ReadLines(device, lines, &error))
        return Damaged(error);
    CComboFileStatus status;
    if (lines.isEmpty())
        return status;
    // Unlike ReadDefinitions, this does not check that the version is a number, and blank lines
    // stay among the names.
    status.version = KNum::Atoi(lines.first());
    if (status.version >= kFirstLaterVersion) {
        status.kind = CComboFileStatus::LaterVersion;
        return status;
    }
    names = lines.mid(1);
    return status;
}

void WriteBytesWhole(const QString &path, const QByteArray &bytes)
{
    KSave::WriteWhole(path, bytes);
}

void WriteLinesWhole(const QString &path, const QStringList &lines)
{
    WriteBytesWhole(path, LinesText(lines));
}

} // namespace ComboFile
