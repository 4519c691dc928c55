#pragma once

#include "report/ReportBase.h"
#include "reports/audience/CompositionTable.h"

#include <QList>
#include <QString>
#include <QStringList>

// The composition of one medium's audience (or one user combo's), target by target: for
// every chosen target its share of the market, its persons, the medium's persons within it,
// the medium's rating in it, the audience composition and the target index, cume and most
// often, over the report's respondent base.
//
// Pages 0 "Cume Statistical Report", 1 "Cume Audience Chart", 2 and 3 the same for the
// most-often audience. Statistical pages (even) have eight columns; audience-chart pages
// (odd) seven, the last a bar of the rating. Rows stay in the order the targets were chosen.
//
// Reports derived from this one rely on its added operations: ComputeRows may be called
// from their own FillCells, after which the table holds the rows of the current page and
// m_mediaSet, m_mediaRespondents and m_mediaPersons the medium's audience in the base (of
// the page's kind); BuildColumns may be called first by their own PrepareCompute, which then
// rewrites the columns; IsStatisticalPage answered always true (or false) fixes the layout
// that BuildColumns and FillRows choose; FillRows may be replaced, reading the table or
// rebuilding it. A derived ChooseMedia sets m_mediumCodes and m_mediumName.
class CCompositionReport : public CReportBase
{
public:
    CCompositionReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CCompositionReport() override;

    // ---- Report base operations ----
    // ComputeRows, FillRows, then the definitions of the chosen combos below the rows, the
    // rest of the grid blanked.
    void FillCells() override;
    // The chosen targets plus the definition lines of the chosen combos.
    int GetRowCount() const override;
    // Any number of targets, exactly one medium or combo.
    int GetTargetArity() override;
    int GetMediaArity() override;
    // The base's choice; when accepted, the chosen medium (or, without one, the first chosen
    // combo) becomes the report's medium. A choice that names nothing leaves it as it was.
    bool ChooseMedia() override;
    // Base population, the medium's share of it and its persons, as last computed.
    void GetHeadingInfo(QStringList &out) override;
    // "Media:\t" and the medium's name.
    void GetSelectionLines(QStringList &out) override;
    // "Media AUDIENCE ANALYSIS BASED ON ..." with the medium's respondents of the last
    // computation and the base's respondents.
    void GetExtraFootnote(QString &out) override;
    // The report has no table under graphs.
    int GetGraphTableRows(int value) override;
    // The definition lines of the chosen combos plus the table's rows.
    int GetPageRowCount() const override;
    // BuildColumns.
    void PrepareCompute() override;

    // ---- Operations of the composition report ----
    // Whether the current page is a statistical page (even position).
    virtual bool IsStatisticalPage() const;
    // The table of the current page, and the medium's audience in the base.
    virtual void ComputeRows();
    // Writes the table into the grid in the current page's layout; returns the rows written.
    virtual int FillRows();
    // The columns of the current page's layout.
    virtual void BuildColumns();

    // ---- Read by tests and derived reports ----
    const CCompositionTable &Table() const { return m_table; }
    const QList<uint> &MediumCodes() const { return m_mediumCodes; }
    const QString &MediumName() const { return m_mediumName; }

protected:
    // The chosen medium (or, without one, the first chosen combo) becomes the report's
    // medium; a choice that names nothing leaves it as it was.
    void TakeChosenMedium();
    // One primary target among the offered items in place of the medium, asked as the
    // primary choice and captioned with option text 2; the choice becomes the report's
    // medium as above. False when the choice was cancelled.
    bool ChoosePrimaryTarget();
    // A cell showing the value in the format, with thousands separators.
    void SetNumberCell(int row, int column, const QString &format, double value);
    // A cell showing the text as it stands, with the value kept for sorting.
    void SetTextCell(int row, int column, const QString &text, double value);
    // Grows the grid to hold the rows.
    void EnsureGridRows(int rows);

    CCompositionTable m_table;
    // The survey item codes of the medium (one code) or of the combo's members.
    QList<uint> m_mediumCodes;
    QString m_mediumName;
};
