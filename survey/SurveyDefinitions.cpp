#include "survey/Survey.h"

#include "common/GzFileStream.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/TextHelpers.h"
#include "survey/SurveyRecords.h"

using namespace KSurveyFile;

// The head of a survey file and its definition lines: the item fields, the media blocks and
// their numbers, the zip-code line.

namespace {

// Far above any real survey (a large one has a few thousand items), so that a hostile count is
// refused before the lines are read.
constexpr int kMaxDefinitions = 200000;
const QString kAdultsLine = QStringLiteral("0 11 30:1 ADULTS AGE 18+");
const QString kAdultsCard12Line = QStringLiteral("0  12 30:1 ADULTS AGE 18+");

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

QStringList CSurvey::ReadDefinitionLines(CGzFileStream &stream)
{
    const int count = ReadNumber(stream);
    if (count < 0)
        Fail(QStringLiteral("a count of %1 definition lines").arg(count));
    if (count > kMaxDefinitions)
        Fail(QStringLiteral("a count of %1 definition lines is outside 0 to %2").arg(count).arg(kMaxDefinitions));
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QString line;
        stream.ReadString(line);
        if (line.contains(QLatin1String("[PD]")))
            m_pdFlag = true;
        lines.append(line);
    }
    return lines;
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

int CSurvey::PrepareItems(QStringList &lines)
{
    if (lines.isEmpty() || lines.first() != kAdultsCard12Line)
        lines.prepend(kAdultsLine);
    if (m_recordCount == 0)
        Fail(QStringLiteral("it holds no respondent records"));
    m_firstCard = CardNumber(Record(0));
    MediaBlocks(lines);
    const int zipLine = ParseDefinitions(lines);
    ReadMediaFields(lines);
    m_hasZipLine = zipLine >= 0;
    if (m_hasZipLine) {
        const CardField &field = m_fields[static_cast<size_t>(zipLine)];
        m_zipCard = field.card;
        m_zipColumn = field.column - 1;
        m_zipWidth = field.width;
    }
    return zipLine;
}

void CSurvey::InsertSuffix(const QString &suffix, QString &line)
{
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar >= 0)
        line.insert(bar, suffix);
}

void CSurvey::MediaBlocks(QStringList &lines)
{
    QList<int> paired;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QLatin1Char('|')) && !lines[i].contains(QLatin1String("[DAYPART]")))
            paired.append(i);
    }
    if (paired.size() % 2 != 0)
        Fail(QStringLiteral("FATAL ERROR: Uneven Media Block"));
    m_mediaCount = static_cast<int>(paired.size() / 2);
    for (int j = 0; j < paired.size(); ++j)
        InsertSuffix(j < m_mediaCount ? QStringLiteral("(Cume)") : QStringLiteral("(MST)"), lines[paired[j]]);
}

namespace {

// The tokens of a text between runs of delimiter characters, one after the other, as views of
// the text: cut as CTokenArray cuts, without a string made for each.
class CTokenScan
{
public:
    CTokenScan(QStringView text, QStringView delimiters) : m_text(text), m_delimiters(delimiters) {}

    bool Next(QStringView &token)
    {
        const qsizetype n = m_text.size();
        while (m_pos < n && m_delimiters.contains(m_text[m_pos]))
            ++m_pos;
        const qsizetype start = m_pos;
        while (m_pos < n && !m_delimiters.contains(m_text[m_pos]))
            ++m_pos;
        token = m_text.mid(start, m_pos - start);
        return m_pos > start;
    }

private:
    QStringView m_text, m_delimiters;
    qsizetype m_pos = 0;
};

int Atoi(QStringView text)
{
    return KNum::Atoi(text.toLatin1());
}

} // namespace

int CSurvey::ParseDefinitions(const QStringList &lines)
{
    m_fields.assign(static_cast<size_t>(lines.size()), CardField());
    m_items.clear();
    m_items.reserve(static_cast<size_t>(lines.size()));
    Item zipItem;
    int zipLine = -1;
    for (int i = 0; i < lines.size(); ++i) {
        // Tokens cut at blanks and colons of the upper-cased line: kind, card, column, width
        // and the words of the label.
        const QString upper = UpperLatin1(lines[i]);
        CTokenScan scan(upper, u" :");
        QStringView tokens[4];
        int found = 0;
        while (found < 4 && scan.Next(tokens[found]))
            ++found;
        if (found < 4)
            Fail(QStringLiteral("the definition line \"%1\" has fewer than four fields").arg(lines[i]));
        CardField &field = m_fields[static_cast<size_t>(i)];
        field.card = Atoi(tokens[1]);
        field.column = Atoi(tokens[2]);
        field.width = Atoi(tokens[3]);
        if (field.column < 1 || field.width < 0 || field.column + field.width - 1 > kCardColumns)
            Fail(QStringLiteral("the definition line \"%1\" reads outside the card").arg(lines[i]));
        Item item;
        item.name.reserve(upper.size());
        for (QStringView word; scan.Next(word);) {
            if (!item.name.isEmpty())
                item.name += QLatin1Char(' ');
            item.name += word;
        }
        item.kind = static_cast<uint>(Atoi(tokens[0]));
        item.width = static_cast<uint>(field.width);
        item.code = static_cast<uint>(i);
        if (item.kind == 8) {
            if (zipLine >= 0)
                Fail(QStringLiteral("the definition line \"%1\" is a second zip-code line").arg(lines[i]));
            zipLine = i;
            zipItem = item;
        } else {
            m_items.push_back(std::move(item));
        }
    }
    if (zipLine >= 0)
        m_items.push_back(zipItem);
    return zipLine;
}

void CSurvey::ReadMediaFields(const QStringList &lines)
{
    const size_t n = static_cast<size_t>(lines.size());
    m_comboPart1.assign(n, -1);
    m_comboPart2.assign(n, -1);
    m_pdMark.assign(n, 1);
    m_pdClass.assign(n, 1);
    m_mediaType.assign(n, -99);
    for (size_t i = 0; i < n; ++i) {
        const QString &line = lines[static_cast<int>(i)];
        if (!line.contains(QLatin1Char('|')))
            continue;
        // The five numbers are the first of the text between the first two runs of bars.
        const QString upper = UpperLatin1(line);
        CTokenScan pieces(upper, u"|");
        QStringView piece;
        QStringView numbers[5];
        int found = 0;
        if (pieces.Next(piece) && pieces.Next(piece)) {
            CTokenScan scan(piece, u" ");
            while (found < 5 && scan.Next(numbers[found]))
                ++found;
        }
        bool ok = found == 5;
        for (int j = 0; ok && j < 5; ++j) {
            const QStringView t = numbers[j];
            const int digit = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
            ok = t.size() > digit && t.at(digit).isDigit();
        }
        if (!ok)
            Fail(QStringLiteral("the media line \"%1\" has fewer than five numbers").arg(line));
        m_comboPart1[i] = Atoi(numbers[0]);
        m_comboPart2[i] = Atoi(numbers[1]);
        m_pdMark[i] = Atoi(numbers[2]);
        m_pdClass[i] = Atoi(numbers[3]);
        m_mediaType[i] = Atoi(numbers[4]);
    }
}
