/*
 * Reads the fixed 268-byte information header at the start of a survey file into a CSurveyInfo,
 * never reading past it. Open clears the object, opens the file, reads the header bytes and hands
 * them to ReadHeader, which decodes two signed 16-bit numbers and five zero-ended Latin-1 text
 * fields. It then works out the display name from the companion file, falling back on the header's
 * name, and trims every text. The object is valid only when all of these steps succeed.
 */
#include "survey/SurveyInfo.h"

#include "common/Constants.h"
#include "common/PathName.h"

#include <QFile>
#include <QFileInfo>

namespace {

struct Field
{
    // Byte position of the field from the start of the header.
    int offset;
    int size;
};

constexpr Field kName{10, 32};
// The four description fields lie back to back; the last ends at 212 + 56 = 268, which is exactly
// HeaderSize.
constexpr Field kLines[4] = {{42, 45}, {87, 25}, {112, 100}, {212, 56}};

// The text of a fixed-size field: up to its first zero byte, never beyond the field (a field
// without a zero ends with the field), read as Latin-1.
QString FieldText(const QByteArray &header, const Field &field)
{
    const char *start = header.constData() + field.offset;
    int length = 0;
    while (length < field.size && start[length] != '\0')
        ++length;
    return QString::fromLatin1(start, length);
}

int Int16At(const QByteArray &header, int offset)
{
    const auto low = static_cast<unsigned char>(header.at(offset));
    const auto high = static_cast<unsigned char>(header.at(offset + 1));
    // Little-endian and signed: bytes 0xFE, 0xFF give 0xFFFE, which is -2.
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

// Blanks at both ends, as the header's texts are padded.
QString TrimBlanks(const QString &text)
{
    int start = 0;
    int end = text.size();
    while (start < end && text.at(start).isSpace())
        ++start;
    while (end > start && text.at(end - 1).isSpace())
        --end;
    return text.mid(start, end - start);
}

} // namespace

QString SurveyGenderName(const QString &name, int gender, bool escape)
{
    QString text;
    if (gender == 0)
        text = QStringLiteral("MALE ") + name;
    else if (gender == 1)
        text = QStringLiteral("FEMALE ") + name;
    else
        text = name;
    if (escape)
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

CSurveyInfo::CSurveyInfo(const QString &path)
{
    Open(path, false);
}

void CSurveyInfo::Clear()
{
    // m_path is left alone here, so a failed header read keeps the path that was opened.
    m_valid = false;
    m_first = m_second = 0;
    m_name.clear();
    for (QString &line : m_lines)
        line.clear();
    m_displayName.clear();
}

QString CSurveyInfo::CompanionPath() const
{
    const int dot = m_path.lastIndexOf(QLatin1Char('.'));
    const int slash = m_path.lastIndexOf(kPathSeparator);
    // The dot counts only when it comes after the last separator, so a dot in a folder name is not
    // cut: in "/a.b/survey" the dot at 2 precedes the separator at 4, and the whole path is kept.
    const QString stem = dot > slash ? m_path.left(dot) : m_path;
    return stem + KConst::SurveyCompanionExtension;
}

QString CSurveyInfo::GenderName(int gender, bool escape) const
{
    return SurveyGenderName(m_displayName, gender, escape);
}

bool CSurveyInfo::ReadHeader(const QByteArray &bytes)
{
    Clear();
    // The check comes before any field is read, so FieldText and Int16At never index past the
    // buffer.
    if (bytes.size() < HeaderSize)
        return false;
    m_first = Int16At(bytes, 6);
    m_second = Int16At(bytes, 8);
    m_name = FieldText(bytes, kName);
    for (int i = 0; i < 4; ++i)
        m_lines[i] = FieldText(bytes, kLines[i]);
    return true;
}

bool CSurveyInfo::Open(const QString &path, bool keepOpen)
{
    Q_UNUSED(keepOpen);
    Clear();
    QFile file(ResolvePathCase(path));
    if (!file.open(QIODevice::ReadOnly)) {
        m_valid = false;
        return false;
    }
    // The path is stored only after the open succeeds, because CompanionPath below is built from
    // it.
    m_path = path;
    const QByteArray header = file.read(HeaderSize);
    if (!ReadHeader(header)) {
        // A file shorter than its header is not a survey we can describe.
        m_valid = false;
        return false;
    }
    // This must follow ReadHeader, since DisplayName falls back on m_name.
    m_displayName = DisplayName(CompanionPath());
    TrimFields();
    m_valid = true;
    return true;
}

QString CSurveyInfo::DisplayName(const QString &companionPath) const
{
    QFile companion(ResolvePathCase(companionPath));
    if (QFileInfo(companion.fileName()).isFile() && companion.open(QIODevice::ReadOnly)) {
        // Only a small text file can be the one-line override.
        const QByteArray content = companion.read(4096);
        // "Name\r\n" splits into "Name\r" and an empty piece. The empty piece is dropped and the
        // "\r" is chopped, giving "Name". An empty file leaves no lines at all, so the header name
        // is used.
        QList<QByteArray> lines = content.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        // atEnd rules out a file longer than the 4096 bytes read, whose first 4096 bytes happen to
        // hold one line.
        if (lines.size() == 1 && companion.atEnd()) {
            QByteArray line = lines.first();
            if (line.endsWith('\r'))
                line.chop(1);
            return TrimBlanks(QString::fromLatin1(line));
        }
    }
    return TrimBlanks(m_name);
}

void CSurveyInfo::TrimFields()
{
    m_displayName = TrimBlanks(m_displayName);
    m_name = TrimBlanks(m_name);
    for (QString &line : m_lines)
        line = TrimBlanks(line);
}
