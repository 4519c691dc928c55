#include "output/ClipboardText.h"

CClipboardText::CClipboardText(int sizeHint)
{
    if (sizeHint > 0)
        m_text.reserve(sizeHint);
}

namespace {

// Lines end as the clipboard's other lines do, with a line feed alone, whatever line ends a
// report's text carries.
QString WithLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), CClipboardText::LineEnd());
    text.replace(QLatin1Char('\r'), CClipboardText::LineEnd());
    return text;
}

} // namespace

void CClipboardText::AppendLine(const QString &text)
{
    m_text += WithLineEnds(text);
    m_text += LineEnd();
}

void CClipboardText::AddLines(const QStringList &lines)
{
    for (const QString &line : lines)
        AppendLine(line);
    AppendLine(QString());
}

void CClipboardText::AddTitleBlock(const QStringList &lines)
{
    QString block;
    for (int i = 0; i < lines.size(); ++i) {
        block += lines.at(i);
        if (i + 1 < lines.size() && !lines.at(i).endsWith(LineEnd()))
            block += LineEnd();
    }
    block = WithLineEnds(block);
    if (block.endsWith(LineEnd()))
        m_text += block;
    else
        AppendLine(block);
}

void CClipboardText::AddTextRow(const QStringList &texts)
{
    // A cell holds its text without the blanks that pad it for the printed columns, as the
    // workbook's cells do.
    QStringList cells;
    for (const QString &text : texts)
        cells.append(text.trimmed());
    AppendLine(cells.join(QLatin1Char('\t')));
}

void CClipboardText::AddRow(const CExportRow &row)
{
    QStringList texts;
    for (const CExportCell &cell : row)
        texts.append(cell.GetText());
    AddTextRow(texts);
}
