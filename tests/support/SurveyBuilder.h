#pragma once

#include "survey/SurveyFileParts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

// Lets test failures show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace KTest {

// Writes survey files from a small description, so that each test makes the fixture that shows
// its fault. Items get card columns automatically (or where the test says); respondents are
// card images with a weight on card 11, the adults mark in column 30 of card 11 (set by
// default), the market code in columns 8 to 10 and the card number ending in column 80.
//
//     KTest::CSurveyBuilder b;
//     int men = b.AddItem(0, "MALE");
//     int r = b.AddRespondent("1.5");
//     b.SetValue(r, men, 1);
//     QString path = b.WriteTo(dir.path());
//
// Codes returned are the codes the loader gives: the file's line i has code i + 1, because the
// loader puts the adults line in front (unless the first line is "0  12 30:1 ADULTS AGE 18+").
class CSurveyBuilder
{
public:
    // One medium of a Cume/MST block: its name, media type and the other media numbers.
    struct Media
    {
        QString name;
        int type = 1;
        int comboPart1 = -1;
        int comboPart2 = -1;
        int pdMark = 0;
        int pdClass = 0;
    };

    // The elements of a survey file, for tests that damage one of them.
    using Parts = CSurveyFileParts;

    CSurveyBuilder();

    void SetHeader(const QString &line1, const QString &line2, const QString &line3, const QString &line4);
    // Respondents carry cards first to last (default 11 to 11); cards are added as items need them.
    void SetCards(int first, int last);

    // A raw definition line; returns its code.
    int AddLine(const QString &line);
    // "KIND CARD COLUMN:WIDTH LABEL" at the next free columns of the cards; returns its code.
    int AddItem(int kind, const QString &label, int width = 1);
    int AddItemAt(int kind, int card, int column, int width, const QString &label);
    // A Cume/MST block: the M Cume lines, then the M MST lines, each "NAME |c1 c2 mark class type".
    // Returns the Cume codes (the MST code of medium i is its Cume code + M).
    QList<int> AddMediaBlock(const QList<Media> &media, int kind = 11);
    // A media line outside the pairing ("[DAYPART]").
    int AddDaypartLine(const QString &name, int type);
    // The zip-code line (kind 8, width 5).
    int AddZipLine();

    // A respondent with its weight text (columns 12 to 19 of card 11, right-aligned).
    int AddRespondent(const QString &weight = QStringLiteral("1"));
    int RespondentCount() const { return static_cast<int>(m_respondents.size()); }
    // Writes the number (shortest form) or text right-aligned into the item's field.
    void SetValue(int respondent, int code, double value);
    void SetText(int respondent, int code, const QString &text);
    // Raw text at a card column (counted from 1).
    void SetCardText(int respondent, int card, int column, const QString &text);
    void SetAdult(int respondent, bool adult);
    void SetMarket(int respondent, const QString &code);
    void SetZip(int respondent, const QString &zip);

    int CodeOfZipLine() const { return m_zipCode; }
    // Where an item's field stands.
    struct Field
    {
        int card = 0, column = 0, width = 0;
    };
    Field FieldOf(int code) const { return m_fields.value(code); }
    int FirstFreeColumn(int card) const;

    Parts MakeParts() const;
    // The uncompressed stream of the parts.
    static QByteArray StreamBytes(const Parts &parts);
    // Writes the parts gzip-compressed.
    static void WriteParts(const QString &path, const Parts &parts);
    static void WriteRaw(const QString &path, const QByteArray &bytes);

    void Write(const QString &path) const;
    // Writes dir/TITLE.kelvo and returns its path.
    QString WriteTo(const QString &dir, const QString &title = QStringLiteral("ABC105")) const;

private:
    int CodeForNewLine() const;
    Field Allocate(int width);
    QByteArray &Card(int respondent, int card);
    void Put(int respondent, int card, int column, int width, const QString &text);

    QStringList m_header;
    QStringList m_lines;
    QList<Field> m_fields; // by code
    int m_firstCard = 11;
    int m_lastCard = 11;
    QList<int> m_nextColumn; // per card, from the first
    int m_zipCode = -1;
    QList<QList<QByteArray>> m_respondents; // cards of each respondent
};

} // namespace KTest
