#pragma once

#include "common/ItemList.h"
#include "report/ReportBase.h"
#include "reports/planning/RfMediaItemList.h"
#include "reports/planning/RfSettings.h"

#include <QMap>

#include <memory>
#include <optional>

// The Reach and Frequency report: a schedule of the chosen media against one target. Every
// chosen medium is a row with its ads, cost per ad and (for some kinds) exposure index, and
// shows its cost, cume and average rating, reach, frequency, GRP, CPP and CPM; below the rows a
// blank row and nine summary lines total the schedule, with the combined reach of all rows.
// The schedule a user edits is remembered per survey and read back when the rows are built.
class CReachFrequencyReport : public CReportBase
{
public:
    CReachFrequencyReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CReachFrequencyReport() override;

    void FillCells() override;
    int GetRowCount() const override;
    // The media offered are the report's candidates, under its categories. The new choice
    // waits for the target choice: only when that accepts do the chosen media and the
    // schedule change, together.
    bool ChooseMedia() override;
    // The target; then the media without audience in it are dropped (and listed) and the
    // schedule is rebuilt from the rest, with the remembered schedule applied. False, leaving
    // the media, the target and the schedule as they were, when the choice is cancelled or no
    // medium is left.
    bool ChooseTargets() override;
    void MediaSelectionFileName(QString &out) override;
    void GetSelectionLines(QStringList &out) override;
    int GetNoteLineCount(bool withNote) override;
    // Heads the ads column by what the rows count: ads, days (websites) or both.
    void PrepareCompute() override;
    // "Options", then "Cost Per Point" (option 0), "&Restore Defaults" (option 1) and the hint
    // on the right click (option 2, which does nothing).
    void GetOptionLabels(QStringList &out) override;
    void SetOption(int option) override;
    // A right click on a schedule row edits it (EditSpots) and, on OK, remembers the schedule;
    // true when the row changed. The blank and summary rows below the schedule open nothing.
    // A schedule that cannot be saved is named to the user; the row keeps the edit.
    bool AcceptsRowClick(int row, int x, int y) override;

    // Column of each quantity; a derived report may lay out its columns otherwise.
    virtual double GetAdsColumnWidth();
    virtual int MediaColumn();
    virtual int AdsColumn();
    virtual int CostPerAdColumn();
    virtual int CostColumn();
    virtual int CumeRatingColumn();
    virtual int AvgRatingColumn();
    virtual int ReachColumn();
    virtual int FrequencyColumn();
    virtual int GrpColumn();
    virtual int CppColumn();
    virtual int CpmColumn();
    // The daypart label of a radio daypart kind, and its media category "Radio " + label,
    // offered after "Radio Total".
    virtual void AddRadioDaypart(int code, const QString &label);
    // The code of the online (unaided) website item of the name of chosen medium row; raises
    // "ERROR: Online Data for <name> Not Found..." when the survey has none.
    virtual int GetOnlineData(int row);
    // Target-in-base persons in the online audience of website row.
    virtual double ComputeOnlineAudience(int row);
    // Whether the whole base holds target persons in the medium's cume audience and in its
    // most-often audience.
    virtual bool HasTargetAudience(int code);
    // Kinds dropped when they have no audience in the target: TV news, cable, TV dayparts and
    // aided websites.
    virtual bool IsScreenedKind(int code);
    // The combined reach of the schedule's rows as the page shows them.
    virtual void CombinedReach(double &persons, double &percent);
    // The nine summary lines from firstRow on.
    virtual void SummaryText(int firstRow, const CRfScheduleTotals &totals);
    // Writes the remembered schedule.
    virtual void SaveSettings();
    // The user's edit of the row's ads, cost per ad and exposure index, placed by the click's
    // height y; true for OK, with the row's line changed as the edit's texts give it.
    virtual bool EditSpots(int row, int y);
    // Sets the cost per ad of every grid row, or of the selected ones, to what meets the
    // objective the user gives, in whole units; the blank and summary rows are passed over.
    // When a row changed, the schedule is remembered as after a row edit; returns whether one did.
    virtual bool ApplyCostPoint();
    // The cost per ad at which the row's CPP, as the page shows it, meets the objective.
    virtual double CostPerAdForObjective(int row, const CRfMediaItem &item, double objective);
    // On the user's Yes, every row goes back to its kind's starting values and the objective
    // to its default, and the schedule is remembered so; returns whether Yes was chosen.
    virtual bool RestoreDefaults();
    // The objective back at its default and every row at its kind's starting values.
    virtual void ResetSchedule();
    // The reach model of a radio kind (the general model for other kinds, which ignore it).
    virtual std::unique_ptr<CReachCurveModel> CreateCurveModel(int kind);
    // The survey's media that a schedule row can be made of.
    virtual void BuildCandidateMedia(CItemList &out);
    virtual void ComputeRow(int row, CRfMediaItem &item);
    // The row's name, audiences and populations from the current target-in-base set.
    virtual void LoadRowAudience(int row, CRfMediaItem &item);
    virtual void FillRowCells(int row, const CRfMediaItem &item);
    // One schedule row per chosen medium, each at its kind's starting values.
    virtual void BuildMediaItems();
    // A summary line: the label in the Media column, the value in the ads column.
    virtual void SetSummaryLine(int row, const QString &label, const QString &format, double value);

    const CRfMediaItemList &Items() const { return m_items; }
    const CCostPointObjective &CostPoint() const { return m_costPoint; }
    const CItemList &StationItems() const { return m_stationItems; }
    const QMap<int, QString> &DaypartLabels() const { return m_daypartLabels; }
    const CRfSettings &Settings() const { return m_settings; }

protected:
    // The figures of the summary lines.
    struct SSummary
    {
        double ads = 0.0;
        double cost = 0.0;
        double persons = 0.0;
        double percent = 0.0;
        double frequency = 0.0;
        double grp = 0.0;
        double cpp = 0.0;
        double impressions = 0.0;
        double cpm = 0.0;
    };
    // The schedule's summary: the one row's figures, or the rows' totals with their combined
    // reach, that reach never above the schedule's GRP.
    SSummary ScheduleSummary(const CRfScheduleTotals &totals);
    // The ads, cost, GRP, gross impressions and CPM of the schedule, and the persons its rows
    // reach as their Reach cells show them: the one row's, or the rows' combined reach.
    SSummary ScheduleReach(const CRfScheduleTotals &totals);
    // Everyone reached saw at least one ad: a reach above the summary's GRP becomes that many
    // points of the target. Then the frequency is the gross impressions over the persons
    // reached and the CPP the cost over the GRP.
    void KeepReachWithinPoints(SSummary &summary) const;
    // The nine summary lines from firstRow on.
    void WriteSummary(int firstRow, const SSummary &summary);

    // The chosen media without audience in the target are listed to the user; the others go to
    // kept. media: the media to check.
    void CheckAudience(const CItemList &media, CItemList &kept);
    int OnlineDataOf(const QString &name) const;
    // SaveSettings, with a schedule that cannot be saved named to the user.
    void SaveSettingsOrTell();

    CRfMediaItemList m_items;
    CCostPointObjective m_costPoint;
    CItemList m_stationItems;
    CRfSettings m_settings;
    QMap<int, QString> m_daypartLabels;
    // A media choice not yet confirmed by a target choice.
    std::optional<CItemList> m_pendingMedia;
};
