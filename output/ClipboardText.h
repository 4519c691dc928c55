#pragma once

#include "report/ExportTarget.h"

// The export of a report page as tab-separated text for the clipboard: title lines, heading
// rows and rows of cell texts as the workbook's cells hold them (without padding blanks), each
// line ending in a line feed alone, then the footnotes. The window
// puts Text() on the clipboard as plain text; the text grows as needed.
class CClipboardText : public CExportTarget
{
public:
    // sizeHint: the expected size of the text, reserved up front.
    explicit CClipboardText(int sizeHint = 0);

    // Every title line ends with a line end (a line that already ends with one gets no second).
    void AddTitleBlock(const QStringList &lines) override;
    // The texts joined with tabs, as one line.
    void AddTextRow(const QStringList &texts) override;
    // The cells' texts joined with tabs, as one line, so that a row has as many fields as the
    // headings above it; colour, formula and bold are not written.
    void AddRow(const CExportRow &row) override;
    void AddSheet(const QString &) override {}
    void SelectSheet(int) override {}
    void SetStartRow(int) override {}
    void SetChartHeaderRows(int) override {}
    bool ChartsRequested() const override { return false; }
    void EnableCharts(bool) override {}
    void MarkChartRow(const CExportSheet &) override {}
    void AddChart() override {}
    void AddFootnoteLines(const QStringList &lines) override { AddLines(lines); }

    // The text followed by the line end.
    virtual void AppendLine(const QString &text);
    // Each line, then an empty line.
    virtual void AddLines(const QStringList &lines);

    const QString &Text() const { return m_text; }
    static QString LineEnd() { return QStringLiteral("\n"); }

private:
    QString m_text;
};
