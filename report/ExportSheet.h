#pragma once

#include <QList>
#include <QString>

// A chart request: the graph kinds to draw (one chart per kind, in order), the chart title,
// the zero-based column whose cells label the categories and the zero-based columns that
// hold the data series, in series order.
class CExportSheet : public QList<uint>
{
public:
    CExportSheet() = default;
    virtual ~CExportSheet() = default;

    virtual QString GetTitle() const { return m_title; }
    virtual int GetLabelColumn() const { return m_labelColumn; }
    // Copies the value columns into the caller's list.
    virtual void GetValueColumns(QList<uint> &out) const { out = m_valueColumns; }
    // Takes title, value columns, label column and kinds of the other request.
    virtual void Assign(const CExportSheet &other)
    {
        m_title = other.m_title;
        m_valueColumns = other.m_valueColumns;
        m_labelColumn = other.m_labelColumn;
        QList<uint>::operator=(other);
    }

    void SetTitle(const QString &title) { m_title = title; }
    void SetLabelColumn(int column) { m_labelColumn = column; }
    void SetValueColumns(const QList<uint> &columns) { m_valueColumns = columns; }
    QList<uint> ValueColumns() const { return m_valueColumns; }

private:
    QString m_title;
    int m_labelColumn = 0;
    QList<uint> m_valueColumns;
};
