#pragma once

#include <QList>
#include <QString>

// One cell of a report page: the number it stands for, the printf format it was written
// with, the text shown, printed and exported, and a few drawing marks. Cells are plain
// values, copied freely.
class CReportCell
{
public:
    // A cell of format "%3.0f" and value 0, as every new element of a row.
    CReportCell();
    CReportCell(const QString &format, double value);
    explicit CReportCell(int n); // format "%5.0f" with value n

    bool IsMarked() const { return m_mark; }
    void MarkCell() { m_mark = true; }

    void SetExcluded(bool excluded) { m_excluded = excluded; }
    bool IsExcluded() const { return m_excluded; }

    // Overrides the column's text alignment for this cell (0 left, 1 centred, 2 right).
    void SetAlignment(int alignment);
    int GetAlignment() const { return m_alignment; }
    bool HasAlignment() const { return m_alignmentSet; }

    void SetPrefix(const QString &prefix) { m_prefix = prefix; }
    QString GetPrefix() const { return m_prefix; }
    double GetAbsValue() const;
    void AppendText(const QString &text) { m_text += text; }
    QString GetFormat() const { return m_format; }

    // value = value, format = text; the display text is the value printed with the format
    // and thousands separators when separators is true, else the text itself; the prefix
    // goes in front either way.
    void SetValue(const QString &text, double value, bool separators);
    void SetInt(int n);
    double GetValue() const { return m_value; }
    // The text shown: "*" for a plain zero ("0" or "0.0") in a cell whose zero means "no
    // data", else the display text.
    QString CellDisplayText() const;
    // Makes a zero a value of its own, as a difference of zero is: shown as a number, and
    // never with a minus sign ("0.0", not "*" nor "-0.0"). Init clears it.
    void ShowZero();
    bool ShowsZero() const { return m_showsZero; }
    // The display text as stored, without the zero rule.
    QString GetText() const { return m_text; }

    // Same format, value, shown text, green, style code and sortable flag.
    bool IsEqual(const CReportCell &other) const;
    // Takes format, value, shown text, green, style code, sortable flag and the shown zero
    // of the other cell; separator kind, alignment, excluded, prefix and mark stay.
    void Assign(const CReportCell &other);

    bool IsGreen() const { return m_green; }
    void SetGreen(bool green = true) { m_green = green; }
    int GetStyleCode() const { return m_styleCode; }
    void SetStyleCode(int code) { m_styleCode = code; }
    void SetSortable(bool sortable) { m_sortable = sortable; }
    bool IsSortable() const { return m_sortable; }

    // 0 an ordinary cell, 1 a thick band, any other value a thin line across the middle.
    int GetSeparatorKind() const { return m_separatorKind; }
    void SetSeparatorKind(int kind) { m_separatorKind = kind; }

    // Resets the cell to the value printed with the format (no prefix), clearing the marks.
    void Init(const QString &format, double value);

    static QString InsertThousandsSeparators(const QString &text);
    static QString FormatInteger(int n);
    // Both show a value that is not a finite number as "*", the mark of a figure a report
    // cannot show, never as printf's "nan" or "inf".
    static QString FormatWithSeparators(double value, const QString &format);
    // printf of one double with a format given at run time; a format that is not exactly
    // one floating-point conversion is shown as it stands instead of being handed to printf.
    static QString FormatDouble(const QString &format, double value);

private:
    int m_separatorKind = 0;
    int m_alignment = -1;
    bool m_alignmentSet = false;
    bool m_excluded = false;
    double m_value = 0.0;
    QString m_text;
    QString m_format;
    bool m_green = false;
    int m_styleCode = 0;
    bool m_sortable = true;
    QString m_prefix;
    bool m_mark = false;
    bool m_showsZero = false;
};

// A cell made with "%3.0f" and 0 and then given the value with separators.
CReportCell MakeReportCell(const QString &format, double value);
// A cell showing the text as it stands, with the value it sorts and charts by.
CReportCell MakeTextCell(const QString &text, double value);

using CReportCellArray = QList<CReportCell>;

// A row of cells with a tag; the report's top row. Tag 0 shows the row as the grid's first
// line, tag 1 draws its values as dotted reference lines through the bar cells.
class CCellRow : public CReportCellArray
{
public:
    void Copy(const CCellRow &other)
    {
        CReportCellArray::operator=(other);
        m_tag = other.m_tag;
    }
    void SetTag(int tag) { m_tag = tag; }
    int GetTag() const { return m_tag; }
    // Whether the row is shown as the grid's first line: it has cells and tag 0.
    bool IsShownAsLine() const { return !isEmpty() && m_tag == 0; }

private:
    int m_tag = 0;
};
