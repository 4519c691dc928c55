#pragma once

#include "report/ReportBase.h"
#include "reports/audience/RankerRow.h"
#include "selection/MediaComboList.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The Ranker: ranks the chosen media and combos for one target by persons reached, rating,
// composition and index, cume and most often, over the report's respondent base. With an
// outside radio ratings data set and a radio station (or a group station, or a combo made
// only of stations) in the choice, twelve more pages show persons and ratings adjusted to the
// data set, one per daypart and measure.
//
// Pages 0 to 4 are "Cume Ratings", "Most Often Ratings", "Cume Index", "Most Often Index" and
// "Media Plan/Buy Report"; pages 5 to 16 the adjusted ones (odd: cume, even: AQH). Rows are
// sorted on column 3, largest first, and the data rows numbered in column 0.
class CRankerReport : public CReportBase
{
public:
    // The first adjusted page.
    static constexpr int FirstAdjustedPage = 5;
    // The Media Plan/Buy Report page.
    static constexpr int PlanPage = 4;

    CRankerReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CRankerReport() override;

    // ---- Report base operations ----
    void FillCells() override;
    int GetRowCount() const override;
    bool ChooseMedia() override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    int GetValueColumn(int graph) override;
    void GetPageTitle(QString &out, int page) override;
    int GetGraphItemCount() override;
    int GetPageRowCount() const override;
    void FinishCompute() override;
    void PrepareCompute() override;
    bool ShowsRespondentColumn() override;
    using CReportBase::AddComboRows;

    // ---- Operations of the Ranker ----
    // Fills both audience records and the conversion ratio of the row from the survey for
    // the codes within the target set; on an adjusted page then adjusts the row.
    virtual void ComputeRowMeasures(int position, const CRespondentSet &target, const QList<uint> &codes,
                                    CRankerRow &row);
    // At least one combo is chosen and every chosen combo is made of data set stations.
    virtual bool AllCombosInMixIn();
    // Writes a data row's cells into the grid row.
    virtual void FillDataRow(int position, const CRankerRow &row);
    // Writes a text line into the grid row: the text in column 1, the other cells empty.
    virtual void AddTextRow(int position, const CRankerRow &row);
    // Appends a text line for every combo definition line.
    virtual void AddComboDefinitionRows(CRankerRowArray &rows);
    // For every row naming a combo of the store: an empty line, "NAME = ", then each member
    // after four blanks.
    virtual void GetComboDefinitionLines(QStringList &out);
    // Whether the page (negative: the current page) is odd.
    virtual bool IsOddPage(int page);
    // The measures of the combo at store position combo from its members' codes.
    virtual void ComputeComboMeasures(int position, int combo, CRankerRow &row);
    // The adjusted persons and rating of a combo on an adjusted page.
    virtual void ComputeAdjustedComboMeasures(int combo, CRankerRow &row);
    // One row per chosen medium (the filter and the adjusted-page rule leave some out).
    virtual void AddMediaRows(CRankerRowArray &rows);
    // One row per chosen combo (never filtered; on adjusted pages only combos of stations).
    virtual void AddComboRows(CRankerRowArray &rows);
    // Every member of the combo at that store position is a station of the data set.
    virtual bool IsComboInMixIn(int combo);
    // Replaces the row's cume persons and rating by the current adjusted page's values.
    virtual void AdjustRowMeasures(int position, const QString &name, int code, CRankerRow &row);
    // Whether a medium of the type and name is a station of the data set.
    virtual bool IsStationInMixIn(int type, const QString &name);
    // Whether the chosen medium at the position has a row on adjusted pages.
    virtual bool IsShownOnAdjustedPage(int position);
    virtual bool HasRadioMedium();
    // Pages 0 to 4, and with adjusted pages 5 to 16.
    virtual void BuildPages(bool withAdjusted);
    virtual void SetShowNonRadioMedia(bool show);
    // Base totals, target share, and the row array anew.
    virtual void RebuildRows();
    // Adjusted persons and rating of a group station (media type 9) of the given name.
    virtual void CombineGroupStation(int rowCode, const QString &name, int *persons, double *rating);
    // The data set's adjusted persons of the named station for the row code.
    virtual double GetAdjustedPersonsByName(int rowCode, const QString &name);
    virtual bool HasKind9Medium();
    // The name up to its first "*"; empty without a "*".
    virtual QString GetNameBeforeStar(const QString &name) const;
    // The name without its last character, followed by the text.
    virtual QString ReplaceLastChar(const QString &name, const QString &text) const;
    // Weighted persons of the target set having the item whose name begins with the name.
    virtual double GetNamedItemPersons(const QString &name);
    // The code of the first medium of the media list whose name begins with the name; raises
    // "Could not find NAME in Kelvo" when none does.
    virtual int FindItemCodeByPrefix(const QString &name);

    // ---- Read by tests and derived reports ----
    const CRankerRowArray &Rows() const { return m_rows; }
    double TargetShare() const { return m_targetShare; }
    bool ShowsNonRadioMedia() const { return m_showNonRadio; }
    bool IsAdjustedPage(int page = -1) const;

protected:
    // The row code the data set gets for the current page (page - 5).
    int CurrentRowCode() const;
    // A cell showing the value in the format, with thousands separators.
    void SetNumberCell(int row, int column, const QString &format, double value);
    void SetTextCell(int row, int column, const QString &text, double value);

    CRankerRowArray m_rows;
    bool m_showNonRadio = false;
    double m_targetShare = 0.0;
    CMediaComboList m_mediaCombos;

private:
    // The survey measures of a row of the codes within the target set, counted from the survey.
    void CountRowMeasures(const CRespondentSet &target, const QList<uint> &codes, CRankerRow &row);
    // Keeps the measures already counted when the target set, the base and the targets are
    // those they were counted under, and forgets them otherwise.
    void CheckMeasureMemo();

    // Every page shows the same survey measures of the same rows: while the rows are rebuilt,
    // the measures of each medium or combo (by the codes counted) are counted once and kept.
    struct CRowMeasures
    {
        CAudienceMeasures cume;
        CAudienceMeasures mostOften;
        double conversionRatio = 0.0;
    };
    QHash<QList<uint>, CRowMeasures> m_measureMemo;
    CRespondentSet m_memoTargetSet;
    CRespondentSet m_memoBase;
    QList<uint> m_memoTargets;
    double m_memoTargetPersons = 0.0;
    double m_memoBasePersons = 0.0;
    bool m_memoInUse = false;
};
