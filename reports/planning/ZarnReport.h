#pragma once

#include "report/ProjectRow.h"
#include "report/ReportBase.h"

#include <QList>
#include <QString>

// One medium of the Zarn report: its name, its cume and most-often values, and its position
// among the chosen media (which holds its spot rate and user rating).
struct CZarnRow
{
    QString label;
    CProjectRow values;
    int mediaIndex = 0;
};

// A buying analysis of radio, television and cable media for one target: per medium its cume
// and most-often persons, rating, index of the target's concentration and Zarn rating (the
// rating weighted by the index); the two buying pages add the user's spot rate and rating and
// from them the CPM and the Zarn CPM. Rates and ratings are edited per medium by a right click
// on a buying page, kept in the survey's parameters file and saved with the choice as a named
// project.
class CZarnReport : public CReportBase
{
public:
    enum Page { SummaryPage = 0, CumeBuyingPage = 1, MostOftenBuyingPage = 2 };

    CZarnReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // BuildRows, then the cells of the current page; a just-loaded project no longer skips the
    // target choice.
    void FillCells() override;
    // The chosen media.
    int GetRowCount() const override;
    // The rows made by BuildRows.
    int GetPageRowCount() const override;
    // "Restore Spot Rates to Default": every spot rate becomes the default; the parameters are
    // saved.
    void FilterRows() override;
    // The project choice: chosen media start at the default rates and ratings, a loaded
    // project brings its own.
    bool ChooseMedia() override;
    // A loaded project brought its targets: nothing is asked.
    bool ChooseTargets() override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    // "Restore Ratings to Default", whatever the option: every user rating becomes the
    // default; the parameters are saved.
    void SetOption(int option) override;
    // Rates or ratings changed since the project was last saved.
    bool IsModified() override;
    // Saves the choice as a named project.
    void OnSave() override;
    // On a buying page, edits the spot rate and user rating of the medium of the current row
    // (the grid makes the clicked row current first); true when the user confirmed new
    // values, which are stored at once. A row that names no chosen medium opens nothing.
    bool AcceptsRowClick(int row, int x, int y) override;
    // The columns of the current page.
    void PrepareCompute() override;
    // The base step, then the ranks 1.. in column 0 of the rows in their order by persons.
    void FinishCompute() override;

    // One row per chosen medium that has target persons in its cume audience, in the order of
    // the chosen media.
    virtual void BuildRows();

    const QList<CZarnRow> &Rows() const { return m_rows; }

private:
    // The position among the chosen media that the current row's Media cell names; -1 when
    // there is no current row or it names no chosen medium.
    int CurrentRowMedium() const;
    void FillRow(int position, const CZarnRow &row);

    QList<CZarnRow> m_rows;
};
