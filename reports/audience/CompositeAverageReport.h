#pragma once

#include "report/ReportBase.h"
#include "selection/MediaComboList.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rows of a Composite Average page: for every kept medium or combo its name, its item code
// (0 for a combo), its value in each chosen target with the format it is shown in, and the
// average of those values with its format. After every complete row all lists in use have one
// entry per row.
struct CCompositeAverageData
{
    static constexpr int MaxTargets = 5;

    QStringList names;
    QList<int> codes;
    QList<double> values[MaxTargets];
    QStringList formats[MaxTargets];
    QList<double> averages;
    QStringList averageFormats;

    int GetRowCount() const { return static_cast<int>(names.size()); }
    void Clear();
};

// Rates the chosen media and combos in up to five targets at once and ranks them by the plain
// average of those values: cume or most-often ratings, or cume or most-often indexes. Values
// are kept unrounded; only their display uses the page's format.
class CCompositeAverageReport : public CReportBase
{
public:
    CCompositeAverageReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // ---- Report base operations ----
    void FillCells() override;
    // An upper bound: the chosen media and combos and the combos' definition lines.
    int GetRowCount() const override;
    // The target choice lists any number and is remembered under 5; more than five are
    // refused.
    int GetTargetArity() override;
    bool ChooseMedia() override;
    // Asks again while more than five targets are chosen; Cancel keeps the targets chosen
    // before.
    bool ChooseTargets() override;
    void GetHeadingInfo(QStringList &out) override;
    // Five lines, one per target place; those past the chosen targets are empty.
    void GetSelectionLines(QStringList &out) override;
    // The note box always has room for a line.
    int GetNoteLineCount(bool withNote) override;
    int GetPageRowCount() const override;
    // The media column, one column per target, the average (the sort column) and its bar.
    void PrepareCompute() override;

    // ---- Operations of the report ----
    // "%3.1f" on the ratings pages, "%3.0f" on the index pages.
    virtual QString GetValueFormat();
    // The value of the audience of the codes in every chosen target, its format, and their sum.
    virtual void ComputeTargetValues(const QList<uint> &codes, QList<double> &values, QStringList &formats,
                                     double &sum);
    // The codes of the medium or combo at that place, most-often codes on most-often pages.
    virtual void GetRowCodes(int position, QList<uint> &codes);
    // Every medium and combo's values; with the row filter on, those whose values add up to 0
    // or less are left out.
    virtual void ComputeRows();
    // The computed rows into the grid, then the combos' definition lines below them.
    virtual void FillGridRows();
    // The definition lines as text rows from that row on; the rows after them are emptied.
    virtual void AddDefinitionRows(int row);
    // The weighted persons of the gender base in each chosen target.
    virtual void ComputeTargetTotals(QList<double> &totals);
    virtual int CountDefinitionLines() const;

    const CCompositeAverageData &Data() const { return m_data; }

private:
    // The chosen targets the report rates (never more than five).
    int TargetCount() const;

    CMediaComboList m_mediaCombos;
    CCompositeAverageData m_data;
};
