#include "survey/Survey.h"

#include "common/GzFileStream.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/TextHelpers.h"
#include "survey/SurveyRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

using namespace KSurveyFile;

// The head of a survey file and its definition lines: the item fields, the media blocks and
// their numbers, the zip-code line.

namespace {

// Far above any real survey (a large one has a few thousand items), so that a hostile count is
// refused before the lines are read.
constexpr int kMaxDefinitions = 200000;
constexpr std::string_view kAdultsLine = "0 11 30:1 ADULTS AGE 18+";
constexpr std::string_view kAdultsCard12Line = "0  12 30:1 ADULTS AGE 18+";

} // namespace

int CSurvey::ReadNumber(CGzFileStream &stream)
{
    QString text;
    stream.ReadString(text);
    return KNum::Atoi(text);
}

void CSurvey::ReadHeader(CGzFileStream &stream, const QString &path)
{
    ReadNumber(stream);
    stream.ReadString(m_header.headerLine1);
    stream.ReadString(m_header.headerLine2);
    stream.ReadString(m_header.headerLine3);
    stream.ReadString(m_header.headerLine4);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    m_header.surveyName = dot > slash ? path.mid(slash + 1, dot - slash - 1) : QString();
}

std::vector<uint32_t> CSurvey::ReadDefinitionLines(CGzFileStream &stream)
{
    const int count = ReadNumber(stream);
    if (count < 0)
        Fail(QStringLiteral("a count of %1 definition lines").arg(count));
    if (count > kMaxDefinitions)
        Fail(QStringLiteral("a count of %1 definition lines is outside 0 to %2").arg(count).arg(kMaxDefinitions));
    // The lines are kept as the bytes they are, back to back: a head of the most lines of the
    // longest texts takes about 200 MB so, and the names made from the lines later take their
    // place rather than standing beside them.
    std::vector<uint32_t> ends;
    ends.reserve(static_cast<size_t>(count) + 1);
    const auto append = [&](std::string_view line) {
        AppendText(line.data(), line.size());
        ends.push_back(static_cast<uint32_t>(m_textUsed));
    };
    QString text;
    for (int i = 0; i < count; ++i) {
        stream.ReadString(text);
        const QByteArray bytes = text.toLatin1();
        const std::string_view line(bytes.constData(), static_cast<size_t>(bytes.size()));
        if (line.find("[PD]") != std::string_view::npos)
            m_pdFlag = true;
        if (i == 0 && line != kAdultsCard12Line)
            append(kAdultsLine);
        append(line);
    }
    if (count == 0)
        append(kAdultsLine);
    return ends;
}

void CSurvey::AppendText(const char *bytes, size_t count)
{
    if (count == 0)
        return;
    // Grown by an eighth at a time, so that appending stays linear while the buffer holds
    // little more than its text.
    if (m_text.size() - m_textUsed < count)
        m_text.Resize(std::max(m_textUsed + count, m_text.size() + std::max(m_text.size() / 8, size_t(64) << 10)));
    std::memcpy(m_text.data() + m_textUsed, bytes, count);
    m_textUsed += count;
}

QString CSurvey::NameOf(const Item &item) const
{
    return QString::fromLatin1(m_text.data() + item.nameAt, item.nameLength);
}

int CSurvey::ReadBlockLength(CGzFileStream &stream)
{
    const int size = ReadNumber(stream);
    constexpr int maxBlock = 1 << 30;
    if (size < 0)
        Fail(QStringLiteral("a block length of %1 is negative").arg(size));
    if (size > maxBlock)
        Fail(QStringLiteral("a block length of %1 is outside 0 to %2").arg(size).arg(maxBlock));
    return size;
}

int CSurvey::PrepareItems(const std::vector<uint32_t> &ends)
{
    if (m_recordCount == 0)
        Fail(QStringLiteral("it holds no respondent records"));
    // Every record is found by its place from the first, whose card begins each respondent.
    const std::optional<int> firstCard = CardInPlace(Record(0));
    if (!firstCard)
        Fail(QStringLiteral("respondent 1 has its first card out of its place"));
    m_firstCard = *firstCard;
    const int paired = CountPairedMedia(ends);
    if (paired % 2 != 0)
        Fail(QStringLiteral("FATAL ERROR: Uneven Media Block"));
    m_mediaCount = paired / 2;
    const int zipLine = ParseDefinitions(ends);
    m_hasZipLine = zipLine >= 0;
    if (m_hasZipLine) {
        const CardField &field = m_fields[static_cast<size_t>(zipLine)];
        m_zipCard = field.card;
        m_zipColumn = field.column - 1;
        m_zipWidth = field.width;
    }
    return zipLine;
}

namespace {

bool IsPairedMedia(std::string_view line)
{
    return line.find('|') != std::string_view::npos && line.find("[DAYPART]") == std::string_view::npos;
}

// The tokens of a text between runs of delimiters (one character, or either of two), one after
// the other, as views of the text: cut as CTokenArray cuts, without a string made for each.
class CTokenScan
{
public:
    CTokenScan(std::string_view text, char delimiter, char other) : m_text(text), m_a(delimiter), m_b(other) {}
    CTokenScan(std::string_view text, char delimiter) : CTokenScan(text, delimiter, delimiter) {}

    bool Next(std::string_view &token)
    {
        const size_t n = m_text.size();
        while (m_pos < n && IsDelimiter(m_text[m_pos]))
            ++m_pos;
        const size_t start = m_pos;
        while (m_pos < n && !IsDelimiter(m_text[m_pos]))
            ++m_pos;
        token = m_text.substr(start, m_pos - start);
        return m_pos > start;
    }

private:
    bool IsDelimiter(char c) const { return c == m_a || c == m_b; }

    std::string_view m_text;
    char m_a, m_b;
    size_t m_pos = 0;
};

int Atoi(std::string_view text)
{
    return KNum::Atoi(std::string(text).c_str());
}

// Each Latin-1 character upper-cased as UpperLatin1 does it.
char UpperByte(char c)
{
    static const std::array<char, 256> upper = [] {
        QString all(256, QChar());
        for (int i = 0; i < 256; ++i)
            all[i] = QChar(i);
        const QByteArray bytes = UpperLatin1(all).toLatin1();
        std::array<char, 256> table{};
        std::copy(bytes.begin(), bytes.end(), table.begin());
        return table;
    }();
    return upper[static_cast<uchar>(c)];
}

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

int CSurvey::CountPairedMedia(const std::vector<uint32_t> &ends) const
{
    int paired = 0;
    for (size_t i = 0, start = 0; i < ends.size(); start = ends[i++]) {
        if (IsPairedMedia(std::string_view(m_text.data() + start, ends[i] - start)))
            ++paired;
    }
    return paired;
}

int CSurvey::ParseDefinitions(const std::vector<uint32_t> &ends)
{
    const size_t n = ends.size();
    m_fields.assign(n, CardField());
    m_comboPart1.assign(n, -1);
    m_comboPart2.assign(n, -1);
    m_pdMark.assign(n, 1);
    m_pdClass.assign(n, 1);
    m_mediaType.assign(n, -99);
    m_items.clear();
    m_items.reserve(n);
    Item zipItem;
    int zipLine = -1;
    int pairedSeen = 0;
    // A media line without its five numbers is told once every line has been read for its
    // fields, whose faults come first.
    QString mediaFault;
    // Each name is written over the text of the lines already read: it is never longer than
    // its own line (its words are what follows the line's four fields and their blanks, at
    // least eight characters, which is more than a media line's mark adds).
    char *const text = m_text.data();
    size_t names = 0;
    std::string line, upper;
    for (size_t i = 0; i < n; ++i) {
        const size_t start = i == 0 ? 0 : ends[i - 1];
        const std::string_view read(text + start, ends[i] - start);
        line.assign(read);
        // The first M paired media lines are marked "(Cume)" before their first bar, the next M
        // "(MST)".
        const size_t bar = line.find('|');
        if (bar != std::string::npos && IsPairedMedia(read)) {
            line.insert(bar, pairedSeen < m_mediaCount ? "(Cume)" : "(MST)");
            ++pairedSeen;
        }
        // Tokens cut at blanks and colons of the upper-cased line: kind, card, column, width
        // and the words of the label.
        upper.resize(line.size());
        std::transform(line.begin(), line.end(), upper.begin(), UpperByte);
        CTokenScan scan(upper, ' ', ':');
        std::string_view tokens[4];
        int found = 0;
        while (found < 4 && scan.Next(tokens[found]))
            ++found;
        if (found < 4)
            Fail(QStringLiteral("the definition line \"%1\" has fewer than four fields").arg(Latin1(line)));
        CardField &field = m_fields[i];
        field.card = Atoi(tokens[1]);
        field.column = Atoi(tokens[2]);
        field.width = Atoi(tokens[3]);
        if (field.column < 1 || field.width < 0 || field.column + field.width - 1 > kCardColumns)
            Fail(QStringLiteral("the definition line \"%1\" reads outside the card").arg(Latin1(line)));
        Item item;
        item.nameAt = names;
        for (std::string_view word; scan.Next(word);) {
            if (names > item.nameAt)
                text[names++] = ' ';
            std::memcpy(text + names, word.data(), word.size());
            names += word.size();
        }
        item.nameLength = static_cast<uint>(names - item.nameAt);
        item.kind = static_cast<uint>(Atoi(tokens[0]));
        item.width = static_cast<uint>(field.width);
        item.code = static_cast<uint>(i);
        if (item.kind == 8) {
            if (zipLine >= 0)
                Fail(QStringLiteral("the definition line \"%1\" is a second zip-code line").arg(Latin1(line)));
            zipLine = static_cast<int>(i);
            zipItem = item;
        } else {
            m_items.push_back(item);
        }
        if (bar != std::string::npos && !ReadMediaFields(i, upper) && mediaFault.isEmpty())
            mediaFault = QStringLiteral("the media line \"%1\" has fewer than five numbers").arg(Latin1(line));
    }
    if (!mediaFault.isEmpty())
        Fail(mediaFault);
    if (zipLine >= 0)
        m_items.push_back(zipItem);
    m_textUsed = names;
    m_text.Resize(names);
    return zipLine;
}

bool CSurvey::ReadMediaFields(size_t i, std::string_view upper)
{
    // The five numbers are the first of the text between the first two runs of bars.
    CTokenScan pieces(upper, '|');
    std::string_view piece;
    std::string_view numbers[5];
    int found = 0;
    if (pieces.Next(piece) && pieces.Next(piece)) {
        CTokenScan scan(piece, ' ');
        while (found < 5 && scan.Next(numbers[found]))
            ++found;
    }
    bool ok = found == 5;
    for (int j = 0; ok && j < 5; ++j) {
        const std::string_view t = numbers[j];
        const size_t digit = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
        ok = t.size() > digit && IsDigit(t[digit]);
    }
    if (!ok)
        return false;
    m_comboPart1[i] = Atoi(numbers[0]);
    m_comboPart2[i] = Atoi(numbers[1]);
    m_pdMark[i] = Atoi(numbers[2]);
    m_pdClass[i] = Atoi(numbers[3]);
    m_mediaType[i] = Atoi(numbers[4]);
    return true;
}
