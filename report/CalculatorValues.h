#pragma once

#include <QString>

#include <array>

// The nine figures of the advertising budget calculator, one per line of CalculatorRowLabels:
// c0 the average dollars a spender of the category spends per year and c3 the spenders the
// medium reaches (both from the medium's audience), the three percentages the user gives
// (c1 gross margin, c4 the share of people reached who become customers, c7 the share of
// revenue put into advertising), and the dollars and counts that follow from them.
class CCalculatorValues
{
public:
    static constexpr int kCount = 9;
    // The lines the user edits.
    static constexpr int kMarginRow = 1;
    static constexpr int kCustomerRow = 4;
    static constexpr int kAdvertisingRow = 7;
    static constexpr int kDollarsRow = 0;
    static constexpr int kReachedRow = 3;

    CCalculatorValues() { Reset(); }

    // Every value 0.
    void Reset() { m_values.fill(0.0); }

    double Get(int row) const { return m_values.at(static_cast<size_t>(row)); }
    void Set(int row, double value) { m_values.at(static_cast<size_t>(row)) = value; }

    // The computed lines from c0, c3 and the three percentages: gross margin dollars c2 =
    // c1 % of c0; customers c5 = c4 % of c3; revenue c6 = c5 × c2; advertising c8 = c7 % of c6.
    void Recalculate();

    // The text of a line. Undecorated, a percentage line is its value with one decimal and no
    // "%" (the text the user edits); otherwise the prefix, the value as a report cell shows it
    // (thousands separators, "*" for zero) and the suffix.
    QString FormatRow(int row, bool decorated) const;
    // A line whose suffix is "%" (lines 1, 4 and 7).
    static bool IsPercentRow(int row);
    // "%3.1f" for a percentage line, "%0.0f" for the others.
    static QString GetRowFormat(int row);

    bool operator==(const CCalculatorValues &other) const { return m_values == other.m_values; }

private:
    std::array<double, kCount> m_values;
};
