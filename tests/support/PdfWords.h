#pragma once

#include "tests/support/EventWait.h"

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace KTestPrint {

// A word of a PDF page as pdftotext reads it, and the box it stands in (points from the
// page's top left).
struct SPdfWord
{
    QString text;
    QRectF box;
};

// The words of one page of a PDF file, in the order pdftotext gives them; empty when the
// file cannot be read.
inline QList<SPdfWord> PdfWords(const QString &path, int page)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    if (!tool.waitForFinished(KTest::kHangGuardMs) || tool.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<SPdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Compatibility forms (ligatures such as "fi") read as their letters.
        QString text = m.captured(5).normalized(QString::NormalizationForm_KC);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// One page of a PDF file drawn by pdftoppm at the given dots per inch; a null image when it
// cannot be drawn.
inline QImage PdfPageImage(const QString &path, int page, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                            QStringLiteral("-l"), QString::number(page), path, stem});
    if (!tool.waitForFinished(KTest::kHangGuardMs) || tool.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

// One page of a PDF file drawn at 72 dots per inch, so that a pixel is a point.
inline QImage PdfPageInPoints(const QString &path, int page) { return PdfPageImage(path, page, 72); }

// Where two words' boxes lie on each other by more than a sliver (a third of a point either
// way, as pdftotext's boxes of neighbouring glyphs may touch).
inline bool WordsOverlap(const SPdfWord &a, const SPdfWord &b)
{
    const QRectF shared = a.box.intersected(b.box);
    return shared.width() > 0.3 && shared.height() > 0.3;
}

// What keeps a cell of a printed page from holding its texts as it should, one line for each
// fault: every word of the texts is a whole word of the page inside the cell (to half a point),
// every word of the page centred in the cell lies inside it, and no two of those lie on each
// other.
inline QStringList CellTextFaults(const QList<SPdfWord> &words, const QRectF &cell, const QStringList &texts)
{
    const QRectF room = cell.adjusted(-0.5, -0.5, 0.5, 0.5);
    QList<int> inCell;
    for (int i = 0; i < words.size(); ++i) {
        if (cell.contains(words[i].box.center()))
            inCell.append(i);
    }
    QStringList faults;
    QList<bool> used(words.size(), false);
    for (const QString &text : texts) {
        for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool found = false;
            for (int i : std::as_const(inCell)) {
                if (!used[i] && words[i].text == part && room.contains(words[i].box)) {
                    used[i] = found = true;
                    break;
                }
            }
            if (!found)
                faults.append(QStringLiteral("\"%1\" of \"%2\" is not a whole word inside the cell").arg(part, text));
        }
    }
    for (int a = 0; a < inCell.size(); ++a) {
        const SPdfWord &word = words[inCell[a]];
        if (!room.contains(word.box))
            faults.append(QStringLiteral("\"%1\" reaches out of the cell").arg(word.text));
        for (int b = a + 1; b < inCell.size(); ++b) {
            if (WordsOverlap(word, words[inCell[b]]))
                faults.append(QStringLiteral("\"%1\" lies on \"%2\"").arg(word.text, words[inCell[b]].text));
        }
    }
    return faults;
}

} // namespace KTestPrint
