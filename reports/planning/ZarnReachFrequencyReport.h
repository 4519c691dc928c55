#pragma once

#include "report/ProjectRow.h"
#include "reports/planning/ReachFrequencyReport.h"

// The Reach and Frequency schedule over a Zarn project: the project's media, each row starting
// with one ad at the medium's spot rate, and beside reach and frequency the medium's cume
// rating, index and Zarn value in the target, the user's rating and the Zarn CPM. A right click
// edits a row's ads, cost per ad and rating; the rates and ratings go to the survey's Zarn
// parameters and the ads of every row to "<project>.zfr" in the survey's folder (media not
// saved as a project to "schedule.zarn"), from which a new report on the project takes them
// back. The Save button saves the project.
class CZarnReachFrequencyReport : public CReachFrequencyReport
{
public:
    CZarnReachFrequencyReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // The project choice (new media or a saved project); once it is accepted, one row per
    // chosen medium at its spot rate (for new media, the one the Zarn parameters hold for the
    // medium, with its rating). A Cancel leaves the media and the rows as they were. A
    // medium of a kind that makes no row leaves the chosen media with its rate and rating,
    // named to the user, so that row i stays chosen medium i.
    bool ChooseMedia() override;
    // Applies the project's schedule file and titles the report after the project; a project
    // just loaded brought its target, so the choice is asked only otherwise. The remembered
    // schedule of the plain report is not read.
    bool ChooseTargets() override;
    void MediaSelectionFileName(QString &out) override;
    // Saves the project under the name the user gives, then the schedule under the project
    // name that holds afterwards (the old one when the name was refused or cancelled).
    void OnSave() override;
    // An accepted row edit (or Restore Defaults) writes the schedule file; the rates and
    // ratings went to the Zarn parameters with the edit. The plain report's remembered schedule
    // is never written, so that it stays as that report left it.
    void SaveSettings() override;
    double GetAdsColumnWidth() override;
    int ReachColumn() override;
    int FrequencyColumn() override;
    int GrpColumn() override;
    int CppColumn() override;
    // The plain report's lines over the rows as shown: the GRP is the rows' GRP added up, the
    // gross impressions those points of the target, the persons reached the rows' combined
    // reach within that GRP and the frequency the impressions over them; the CPP is the mean of
    // the rated rows' CPP cells and the last line the mean of their Zarn CPM cells.
    void SummaryText(int firstRow, const CRfScheduleTotals &totals) override;
    // The plain report's cells, then the Zarn columns of the row's medium; a rated row's reach
    // and frequency are those of its rating.
    void FillRowCells(int row, const CRfMediaItem &item) override;
    // The Zarn data edit of the row (ads, cost per ad and rating); on OK the row takes them,
    // its cost per ad becomes the medium's spot rate and the project values are stored.
    bool EditSpots(int row, int y) override;
    // The plain report's objective, and then, as after a row edit, the rows' costs per ad are
    // the media's spot rates, stored with the ratings.
    bool ApplyCostPoint() override;
    // A rated row is priced at the objective x its user rating, the CPP the page shows for it.
    double CostPerAdForObjective(int row, const CRfMediaItem &item, double objective) override;
    // Every row back to one ad at the default rate and rating, as the media start when nothing
    // is stored for them, and those values stored.
    void ResetSchedule() override;

    // Adds the row of chosen medium i, one ad at its spot rate; false when its kind makes none.
    virtual bool AddRowForMedium(int i);
    // Writes "1.0", then each row's name and ads, to the schedule file; a failure is named to
    // the user. A file that LoadSchedule could not read is left alone until the user changes a
    // row.
    virtual void SaveSchedule();
    // Applies the ads of the schedule file to the rows of the names it lists. A missing file
    // changes nothing; a file that cannot be read, or is not laid out as SaveSchedule writes it
    // ("1.0", then a name and a whole number line for each row, the last line ended), changes
    // nothing and is named to the user.
    virtual void LoadSchedule();
    // The survey's folder, the project name and ".zfr"; without a project, "schedule.zarn"
    // in that folder.
    virtual QString GetSchedulePath();
    // The first row of exactly that name gets the ads, bounded as the row edit bounds them.
    virtual void SetAdsByName(const QString &name, int ads);
    // The project values of the row's medium at its cost per ad and user rating.
    virtual void ComputeZarnRow(CProjectRow &out, int row, const CRfMediaItem &item);
    virtual int CumeZarnColumn();
    virtual int UserRatingColumn();
    virtual int ZarnCpmColumn();

protected:
    // Whether the row has a user rating (above 0).
    bool HasUserRating(int row) const;
    // The row's GRP: user rating x ads for a rated row, the model's otherwise.
    double RowGrp(int row, const CRfMediaItem &item) const;
    // The rows' costs per ad become the chosen media's spot rates.
    void TakeRowRates();
    // A new choice of media starts each medium at the spot rate and rating the survey's Zarn
    // parameters hold for its name, if any. A damaged parameters file is named to the user.
    void TakeStoredRates();

private:
    // The schedule file LoadSchedule could not read, kept from being overwritten; empty when none.
    QString m_unreadSchedule;
};
