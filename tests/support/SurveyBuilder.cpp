/*
 * Builds a test survey from definition lines and 80-column card images per respondent, and writes
 * them through CGzFileStream. Each Add call gets a field from Allocate, which skips reserved
 * columns and opens new cards as needed. AddLine then stores the field under the code the loader
 * will give the line. Respondent values are placed by code through SetText and its wrappers, which
 * create missing cards on demand; MakeParts fills each respondent out to the last card before
 * writing.
 */
#include "tests/support/SurveyBuilder.h"

#include "common/GzFileStream.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <zlib.h>

namespace KTest {

namespace {
constexpr int kCardColumns = 80;
constexpr int kLastFreeColumn = 77;

// Columns count from 1: 8 to 10 hold the market code on every card, 12 to 19 the weight and 30 the
// adults mark on card 11, and 78 to 80 the card number, the same places Card fills.
bool Reserved(int card, int column)
{
    if (column >= 8 && column <= 10)
        return true; // market code
    if (card == 11 && ((column >= 12 && column <= 19) || column == 30))
        return true; // weight and adults mark
    return column > kLastFreeColumn;
}
} // namespace

CSurveyBuilder::CSurveyBuilder()
{
    m_header = {QStringLiteral("TEST MARKET"), QStringLiteral("TEST PERIOD"), QStringLiteral("ADULTS 18+"),
                QStringLiteral("TEST SURVEY")};
    // Code 0 is that adults line at card 11 column 30; the one next column, 20, is card 11's first
    // column past its weight.
    m_fields.append({11, 30, 1}); // the adults line the loader puts in front
    m_nextColumn = {20};
}

void CSurveyBuilder::SetHeader(const QString &line1, const QString &line2, const QString &line3, const QString &line4)
{
    m_header = {line1, line2, line3, line4};
}

void CSurveyBuilder::SetCards(int first, int last)
{
    m_firstCard = first;
    m_lastCard = last;
    m_nextColumn.clear();
    // Resets all allocation, so it belongs before any field is added: card 11 starts at 20, every
    // other card at 11.
    for (int c = first; c <= last; ++c)
        m_nextColumn.append(c == 11 ? 20 : 11);
}

int CSurveyBuilder::CodeForNewLine() const
{
    // Unless the first line is the adults line itself, the loader puts one in front, so a code is
    // the line's index plus one; the first added line gets code 1.
    const bool inserted = m_lines.isEmpty() || m_lines.first() != QLatin1String("0  12 30:1 ADULTS AGE 18+");
    return static_cast<int>(m_lines.size()) + (inserted ? 1 : 0);
}

int CSurveyBuilder::AddLine(const QString &line)
{
    if (m_lines.isEmpty() && line == QLatin1String("0  12 30:1 ADULTS AGE 18+"))
        m_fields.clear();
    const int code = CodeForNewLine();
    m_lines.append(line);
    // For example "0 11 20:8 LABEL" splits into 0, 11, 20, 8, LABEL, giving card 11, column 20,
    // width 8; fewer than four tokens record an empty field.
    const QStringList tokens = line.toUpper().split(QRegularExpression(QStringLiteral("[ :]+")), Qt::SkipEmptyParts);
    Field field{0, 0, 0};
    if (tokens.size() >= 4)
        field = {KNum::Atoi(tokens[1]), KNum::Atoi(tokens[2]), KNum::Atoi(tokens[3])};
    while (m_fields.size() <= code)
        m_fields.append({0, 0, 0});
    m_fields[code] = field;
    return code;
}

CSurveyBuilder::Field CSurveyBuilder::Allocate(int width)
{
    for (int i = 0;; ++i) {
        if (i == m_nextColumn.size()) {
            // Past the known cards, a new card is opened and becomes the last card.
            m_lastCard = m_firstCard + i;
            m_nextColumn.append(m_lastCard == 11 ? 20 : 11);
        }
        const int card = m_firstCard + i;
        int column = m_nextColumn[i];
        // Slides right while the field covers a reserved column: width 12 from column 20 on card
        // 11 covers 30 until it starts at 31, taking 31 to 42 and leaving 20 to 29 unused.
        for (;;) {
            bool clash = false;
            for (int c = column; c < column + width; ++c)
                clash = clash || Reserved(card, c);
            if (!clash || column + width - 1 > kLastFreeColumn)
                break;
            ++column;
        }
        if (column + width - 1 <= kLastFreeColumn) {
            m_nextColumn[i] = column + width;
            return {card, column, width};
        }
        // The card is closed, even to narrower fields later, and the search goes on to the next
        // card.
        m_nextColumn[i] = kLastFreeColumn + 1;
    }
}

int CSurveyBuilder::FirstFreeColumn(int card) const
{
    const int i = card - m_firstCard;
    return i >= 0 && i < m_nextColumn.size() ? m_nextColumn[i] : 11;
}

int CSurveyBuilder::AddItemAt(int kind, int card, int column, int width, const QString &label)
{
    return AddLine(QStringLiteral("%1 %2 %3:%4 %5").arg(kind).arg(card).arg(column).arg(width).arg(label));
}

int CSurveyBuilder::AddItem(int kind, const QString &label, int width)
{
    const Field f = Allocate(width);
    return AddItemAt(kind, f.card, f.column, f.width, label);
}

QList<int> CSurveyBuilder::AddMediaBlock(const QList<Media> &media, int kind)
{
    QList<int> cume;
    // Each medium gets two one-column lines, all of the first pass before the second, and only
    // first-pass codes are returned: media A and B on a fresh builder take codes 1 to 4 and return
    // 1 and 2.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Media &m : media) {
            const Field f = Allocate(1);
            const int code = AddLine(QStringLiteral("%1 %2 %3:1 %4 |%5 %6 %7 %8 %9")
                                         .arg(kind).arg(f.card).arg(f.column).arg(m.name)
                                         .arg(m.comboPart1).arg(m.comboPart2).arg(m.pdMark).arg(m.pdClass).arg(m.type));
            if (pass == 0)
                cume.append(code);
        }
    }
    return cume;
}

int CSurveyBuilder::AddDaypartLine(const QString &name, int type)
{
    const Field f = Allocate(1);
    return AddLine(QStringLiteral("11 %1 %2:1 %3 |-1 -1 0 0 %4 [DAYPART]").arg(f.card).arg(f.column).arg(name).arg(type));
}

int CSurveyBuilder::AddZipLine()
{
    const Field f = Allocate(5);
    // Kept for SetZip, which writes to the newest zip field.
    m_zipCode = AddItemAt(8, f.card, f.column, 5, QStringLiteral("ZIP CODE"));
    return m_zipCode;
}

QByteArray &CSurveyBuilder::Card(int respondent, int card)
{
    QList<QByteArray> &cards = m_respondents[respondent];
    const int i = card - m_firstCard;
    if (i < 0)
        throw CKelvoError(QStringLiteral("card %1 is before the first card").arg(card));
    // Builds every missing card up to the one asked for: blanks, ABC in 8 to 10, the number
    // right-aligned in 78 to 80 (card 7 as "  7"), and on card 11 the mark 1 in column 30.
    while (cards.size() <= i) {
        const int number = m_firstCard + static_cast<int>(cards.size());
        QByteArray image(kCardColumns, ' ');
        image.replace(7, 3, "ABC");
        const QByteArray digits = QByteArray::number(number).rightJustified(3, ' ');
        image.replace(kCardColumns - digits.size(), digits.size(), digits);
        if (number == 11)
            image[29] = '1';
        cards.append(image);
    }
    return cards[i];
}

void CSurveyBuilder::Put(int respondent, int card, int column, int width, const QString &text)
{
    QByteArray bytes = text.toLatin1();
    // Longer text throws instead of spilling into the next field; shorter text is right-aligned,
    // "12" in five columns being "   12".
    if (bytes.size() > width)
        throw CKelvoError(QStringLiteral("\"%1\" does not fit %2 columns").arg(text).arg(width));
    bytes = bytes.rightJustified(width, ' ');
    Card(respondent, card).replace(column - 1, width, bytes);
}

int CSurveyBuilder::AddRespondent(const QString &weight)
{
    m_respondents.append(QList<QByteArray>());
    const int r = static_cast<int>(m_respondents.size()) - 1;
    // With card 11 among the cards the weight fills its columns 12 to 19; otherwise only the first
    // card is made.
    if (m_firstCard <= 11)
        Put(r, 11, 12, 8, weight);
    else
        Card(r, m_firstCard);
    return r;
}

void CSurveyBuilder::SetText(int respondent, int code, const QString &text)
{
    const Field f = m_fields.at(code);
    Put(respondent, f.card, f.column, f.width, text);
}

void CSurveyBuilder::SetValue(int respondent, int code, double value)
{
    SetText(respondent, code, KNum::Shortest(value));
}

void CSurveyBuilder::SetCardText(int respondent, int card, int column, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    // Written as is from the column, with no alignment or width check.
    Card(respondent, card).replace(column - 1, bytes.size(), bytes);
}

void CSurveyBuilder::SetAdult(int respondent, bool adult)
{
    Card(respondent, 11)[29] = adult ? '1' : ' ';
}

void CSurveyBuilder::SetMarket(int respondent, const QString &code)
{
    // Changes cards first through last as they stand now, the code cut or padded to three columns.
    for (int card = m_firstCard; card <= m_lastCard; ++card)
        Card(respondent, card).replace(7, 3, code.toLatin1().leftJustified(3, ' ', true));
}

void CSurveyBuilder::SetZip(int respondent, const QString &zip)
{
    SetText(respondent, m_zipCode, zip);
}

CSurveyBuilder::Parts CSurveyBuilder::MakeParts() const
{
    Parts parts;
    parts.header = m_header;
    parts.lines = m_lines;
    CSurveyBuilder &self = const_cast<CSurveyBuilder &>(*this);
    for (int r = 0; r < m_respondents.size(); ++r) {
        // Builds missing cards despite const, so each respondent gives the same number of lines:
        // two respondents on cards 11 and 12 give four lines of 81 bytes.
        self.Card(r, m_lastCard); // every respondent carries every card
        for (const QByteArray &card : m_respondents[r]) {
            parts.block += card;
            parts.block += '\n';
        }
    }
    return parts;
}

QByteArray CSurveyBuilder::StreamBytes(const Parts &parts)
{
    return parts.StreamBytes();
}

void CSurveyBuilder::WriteRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Writes the bytes unchanged, not through the stream; throws when the file will not open or is
    // written short.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw CKelvoError(QStringLiteral("Could not save to %1").arg(path));
}

void CSurveyBuilder::WriteParts(const QString &path, const Parts &parts)
{
    const QByteArray raw = StreamBytes(parts);
    CGzFileStream stream;
    stream.OpenWrite(path);
    stream.WriteBlock(raw.constData(), static_cast<int>(raw.size()));
    stream.Close();
}

void CSurveyBuilder::Write(const QString &path) const
{
    WriteParts(path, MakeParts());
}

QString CSurveyBuilder::WriteTo(const QString &dir, const QString &title) const
{
    const QString path = QDir(dir).filePath(title + QStringLiteral(".kelvo"));
    Write(path);
    return path;
}

} // namespace KTest
