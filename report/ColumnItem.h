#pragma once

#include <QList>
#include <QString>

// Describes one grid column (or row): its heading, its share of the width, its alignment,
// whether it draws bars, and which way a click on its heading sorts.
class CColumnItem
{
public:
    // An undefined descriptor: empty label, all flags off.
    CColumnItem() = default;
    // A labelled column. Alignment 0 left, 1 centred, 2 right (other values mean left).
    CColumnItem(double widthFraction, const QString &label, int alignment, bool ascending);
    // A bar column: no label, bars drawn against the report's scale.
    CColumnItem(double widthFraction, int alignment);

    // The label on one line: line breaks replaced by blanks, no blanks at either end.
    QString GetDisplayLabel(bool keepCase = false) const;
    // The label, upper-cased unless keepCase.
    QString GetLabel(bool keepCase = false) const;
    // Cell texts are right-aligned (2) in any column whose alignment is not left.
    int GetTextAlign() const { return m_alignment != 0 ? 2 : 0; }
    void SetAlignment(int alignment);
    int GetAlignment() const { return m_alignment; }
    bool IsBarColumn() const { return m_barColumn; }
    int GetAuxCode() const { return m_auxCode; }
    bool IsAscending() const { return m_ascending; }
    bool IsDefined() const { return m_defined; }
    double GetWidthFraction() const { return m_widthFraction; }
    // Whether the grid shows the column: a column the report gives no width (the respondent
    // column while "Show Respondent Based Column" is off, a column the user hid) is not shown.
    bool IsShown() const { return m_widthFraction > 0.0; }
    // The column's share of the width; 0 for a column that is not shown.
    int GetPixelWidth(int totalWidth) const;
    // The display label upper-cased.
    QString GetTrimmedLabel() const;
    void SetAuxCode(int code) { m_auxCode = code; }

private:
    int m_alignment = 0;
    bool m_barColumn = false;
    double m_widthFraction = 0.0;
    QString m_label;
    bool m_defined = false;
    bool m_ascending = false;
    int m_auxCode = 0;
};

// The report's column list.
class CColumnArray : public QList<CColumnItem>
{
public:
    CColumnItem GetAt(qsizetype i) const { return at(i); }
    // The first bar column, or the last column when there is none (-1 for no column).
    int GetFirstBarColumn() const;
    // Where row labels stand: column 1 when column 0 is not left-aligned, else column 0.
    int GetLabelColumn() const;
    // The most heading lines any column label needs; 0 without columns.
    int GetHeadingLineCount() const;
    // The columns whose cell texts the grid shows, in order: the shown columns that draw no
    // bars. The copied text and the workbook hold these columns, and the workbook's charts
    // point into them.
    QList<int> GetTextColumns() const;
    // Where a column stands among GetTextColumns. A column not among them stands where the
    // text column before it does: for a bar column that is the column of the values its bars
    // draw. -1 when no text column stands at or before the column.
    int GetTextColumnPosition(int column) const;
    // Whether the grid shows a head row: some column it shows has a head. A list of lines
    // without heads (a calculator's) shows none, and its copies write none.
    bool HasHeads() const;
};
