#include "output/ClipboardText.h"

CClipboardText::CClipboardText(int sizeHint)
{
    if (sizeHint > 0)
        m_text.reserve(sizeHint);
}

void CClipboardText::AppendLine(const QString &text)
{
    m_text += text;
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
    if (block.endsWith(LineEnd()))
        m_text += block;
    else
        AppendLine(block);
}

void CClipboardText::AddTextRow(const QStringList &texts)
{
    AppendLine(texts.join(QLatin1Char('\t')));
}

void CClipboardText::AddRow(const CExportRow &row)
{
    QStringList texts;
    for (const CExportCell &cell : row)
        texts.append(cell.GetText());
    AddTextRow(texts);
}
