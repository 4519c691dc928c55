#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rows of a composition report: one row per target with its name, its survey item code
// and seven values, kept column by column. After each complete row is appended, the names,
// the codes and every column have the same length, the row count. Reports derived from the
// composition report read the table, or rebuild it, through these operations.
class CCompositionTable
{
public:
    // The seven columns.
    enum Column : int {
        MarketPercent = 0, // the target's persons as a percent of the base's persons
        TargetPersons = 1, // weighted persons of the base in the target
        MediaPersons = 2,  // weighted persons of the base in the target and the medium's audience
        Rating = 3,        // media persons as a percent of target persons
        Composition = 4,   // media persons as a percent of the medium's persons in the base
        Index = 5,         // composition over market percent, times 100
        Respondents = 6,   // base respondents in the target and the medium's audience
    };
    static constexpr int ColumnCount = 7;

    CCompositionTable() = default;
    virtual ~CCompositionTable() = default;
    CCompositionTable(const CCompositionTable &) = default;
    CCompositionTable &operator=(const CCompositionTable &) = default;

    // Reads outside the table give an empty name, code 0 and value 0.
    virtual QString GetRowName(int row) const;
    virtual uint GetRowId(int row) const;
    // The column comes first.
    virtual double GetValue(int column, int row) const;
    // The number of row names.
    virtual int GetRowCount() const;
    // Clear, then every row of the other table in order.
    virtual void CopyFrom(const CCompositionTable &other);
    // Appends one row of the other table: code, name and the seven values.
    virtual void AppendRow(const CCompositionTable &other, int row);
    virtual void AddName(const QString &name);
    virtual void AddId(uint code);
    // Appends the value to the end of the column; a column outside 0 to 6 is ignored.
    virtual void AddValue(int column, double value);
    // Replaces one value; a place outside the table is ignored.
    virtual void SetValue(int column, int row, double value);
    virtual void Clear();

private:
    QStringList m_names;
    QList<uint> m_ids;
    QList<double> m_columns[ColumnCount];
};
