#pragma once

#include <QList>
#include <QString>

// One cell of a report's export table: the text shown in the report, an optional colour
// name ("gray", "green" or "white"), an optional spreadsheet formula without its leading
// "=", and a bold flag. A plain value, copied into and out of rows.
class CExportCell
{
public:
    CExportCell() = default;
    CExportCell(const QString &text) : m_text(text) {}
    virtual ~CExportCell() = default;

    virtual void SetText(const QString &text) { m_text = text; }
    virtual void SetColour(const QString &name) { m_colour = name; }
    virtual void SetFormula(const QString &formula) { m_formula = formula; }
    virtual void SetBold(bool bold) { m_bold = bold; }
    virtual QString GetText() const { return m_text; }
    virtual QString GetFormula() const { return m_formula; }
    virtual QString GetColour() const { return m_colour; }
    virtual bool IsBold() const { return m_bold; }

private:
    QString m_text;
    QString m_colour;
    QString m_formula;
    bool m_bold = false;
};

// The cells of one exported row in column order: element 0 goes to the first column.
class CExportRow : public QList<CExportCell>
{
public:
    using QList<CExportCell>::QList;

    // Appends a copy of the cell; returns its index.
    int AddCell(const CExportCell &cell)
    {
        append(cell);
        return static_cast<int>(size()) - 1;
    }
};
