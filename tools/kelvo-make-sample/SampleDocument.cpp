/*
 * Builds a one-page PDF of fixed facts about the fictional Calder Bay survey. SurveyFactsLines
 * wraps a set of fixed paragraphs at 90 characters, with a blank line between paragraphs. MakePdf
 * sets those lines under a bold title, and WriteSurveyFacts passes the PDF bytes to
 * KSave::WriteWhole. No time or random value is used, so the same season and respondent count
 * always give the same file.
 */
#include "SampleDocument.h"

#include "common/KelvoError.h"
#include "common/SaveFile.h"


namespace {

// Lines of at most width characters, broken at blanks.
QStringList Wrap(const QString &text, int width)
{
    QStringList lines;
    QString line;
    // Splitting skips empty parts, so runs of blanks collapse and leading or trailing blanks
    // vanish. A line is only broken once it already holds text, so a word longer than width stands
    // alone on an overlong line.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 counts the blank that would join the word. At width 10, "aa bbb" (6) plus " cccc"
        // would make 11, so "aa bbb" is closed and "cccc" starts the next line.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Empty or all-blank text gives an empty list.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// A PDF string literal in the fonts' Latin-1 encoding.
QByteArray PdfString(const QString &text)
{
    QByteArray out = "(";
    for (const char c : text.toLatin1()) {
        // Parentheses and the backslash delimit a PDF literal, so each is escaped with a
        // backslash.
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ')';
}

// A one-page US Letter PDF: the title in bold, the other lines in the body font, one inch in
// from the top and the left. Built by hand so that the same text gives the same bytes.
QByteArray MakePdf(const QString &title, const QStringList &lines)
{
    QByteArray content = "BT\n/F1 16 Tf\n72 720 Td\n" + PdfString(title) + " Tj\n/F2 11 Tf\n0 -30 Td\n";
    for (const QString &line : lines)
        content += PdfString(line) + " Tj\n0 -15 Td\n";
    content += "ET\n";

    // Objects are numbered from 1 by their position here, and the "N 0 R" references rely on that
    // order. Moving or inserting an object breaks them. The stream's Length is the content's byte
    // count.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
        "/Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> /Contents 6 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Each offset is the byte position of the object's "N 0 obj" line, recorded before the
        // object is appended.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the free-list head. After it comes one entry per object in numbering order, so
    // the count and /Size are 7 for the six objects.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

QStringList SurveyFactsLines(const QString &season, int respondents)
{
    const QStringList paragraphs = {
        QStringLiteral("Facts About the Survey"),
        QStringLiteral("Market: Calder Bay (market code CDB), a fictional market of five cities (Calder Bay, "
                       "North Haven, Millbrook, Port Ellis and Westfield) in three counties."),
        QStringLiteral("Period: %1.").arg(season),
        QStringLiteral("Respondents: %1 adults 18 and over, each weighted to stand for a share of the "
                       "market's adults.")
            .arg(respondents),
        QStringLiteral("Demographics: gender, age, household income, education, ethnicity, home value, zip "
                       "code, city and county."),
        QStringLiteral("Media: radio stations (cume and most often listened to), television news and "
                       "dayparts, newspapers and magazines, cable channels, web sites and outdoor, with the "
                       "minutes a day spent with each medium and the internet."),
        QStringLiteral("Buying power: what respondents spend in a set of shopping categories."),
        QStringLiteral("Outside ratings files accompany the survey for its radio stations."),
        QStringLiteral("Every figure of this survey was made up by the sample generator from a fixed "
                       "random seed. The market, its media and its people do not exist; the survey serves "
                       "to try the program and to test it."),
    };
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        if (!lines.isEmpty())
            lines.append(QString());
        // There is no blank line before the first paragraph. The title paragraph "Facts About the
        // Survey" also becomes a wrapped line of its own.
        lines += Wrap(paragraph, 90);
    }
    return lines;
}

void WriteSurveyFacts(const QString &path, const QString &season, int respondents)
{
    // The PDF title joins the market name to the season, for example "CALDER BAY - SPRING 2024".
    KSave::WriteWhole(path, MakePdf(QStringLiteral("CALDER BAY - ") + season, SurveyFactsLines(season, respondents)));
}
