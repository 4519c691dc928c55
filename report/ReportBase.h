#pragma once

#include "common/ColorRef.h"
#include "common/Range.h"
#include "report/ColumnItem.h"
#include "report/DoubleVector.h"
#include "report/GenderSelection.h"
#include "report/GridTable.h"
#include "report/NamedDoubleVector.h"
#include "report/PageList.h"
#include "report/ProjectList.h"
#include "report/ProjectRow.h"
#include "report/ReportHost.h"
#include "report/ReportOptions.h"
#include "report/ReportSelections.h"
#include "selection/StringPairItem.h"
#include "report/ZarnParams.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/ComboReload.h"
#include "selection/ComboStore.h"
#include "common/ItemList.h"
#include "survey/RespondentSet.h"
#include "survey/ThirdPartyData.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CExportTarget;
class CReportGraph;
class CSettingsLineStream;
class CSurveyBase;
struct CSurveyHeader;

// The base of every report. A report computes the cells of its current page from the survey
// (FillCells, called by Recompute), describes its pages, columns and options, and answers the
// window, the grid, the charts and the export through the operations below; derived reports
// override what they need. Everything a report asks of the user goes through its host.
class CReportBase
{
public:
    // The report reads the survey, the caller's respondent base and its description; it
    // keeps copies of the last two.
    CReportBase(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    virtual ~CReportBase();
    CReportBase(const CReportBase &) = delete;
    CReportBase &operator=(const CReportBase &) = delete;

    // ---- Computation of the current page ----
    // Fills m_cells, which Recompute has sized to the page.
    virtual void FillCells() = 0;
    // Number of data rows of the current page.
    virtual int GetRowCount() const = 0;
    // Rows the grid shows; the cell table gets the larger of this and GetRowCount.
    virtual int GetPageRowCount() const;
    // PrepareCompute, sizing of m_cells, FillCells, SortRows when the table sorts after
    // computing, FinishCompute; under the host's busy indication.
    virtual void Recompute();
    virtual void PrepareCompute();
    // Rebuilds m_axisScale from the first bar column's maximum (index pages: 0..300).
    virtual void FinishCompute();
    // Orders the rows from the range's start up to (not including) its end, an open end
    // meaning GetRowCount, by the table's sort column, largest first; equal values are not
    // exchanged.
    virtual void SortRows(const CRange &rows);
    // Called before the window shows another page.
    virtual void BeforePageChange();
    // Called after every computation; lines added go to the window's summary list.
    virtual void OnComputed(QStringList &lines);

    // ---- Base, targets, media and audiences ----
    // Base persons and respondents; target set; media set of the given codes (null: the
    // chosen media), each with its respondents and persons.
    virtual void ComputeBaseTotals(const QList<uint> *mediaCodes = nullptr);
    // The set's weighted persons, truncated, and their percent of the target persons.
    virtual void GetItemAudience(const CRespondentSet &set, int *persons, double *percent);
    // The same from a weighted count already taken.
    void ItemAudienceOf(double weighted, int *persons, double *percent) const;
    // The target respondents with any of the codes (extra appended to the codes when it is
    // 0 or more), as GetItemAudience.
    virtual void ComputeAudience(QList<uint> &codes, int *persons, double *percent, int extra);
    // Weighted persons of the set who listen to radio in some weekday daypart.
    virtual double GetWeekdayRadioListeners(const CRespondentSet &set);
    // The survey item name of a weekday radio daypart: kind 11 to 14, else midnight to 5am.
    virtual void GetDaypartItemName(QString &out, int kind);
    // The outside-data adjustment of a value of chosen medium row.
    virtual double GetAdjustedValue(int row, double value, bool hideNonRadio, int rowCode);
    // Takes the outside ratings data set of the file (format by its version line) in place
    // of the one found for the survey; before the media choice, which decides the pages that
    // show adjusted values. Raises CKelvoError for a file that cannot be read, keeping the
    // set the report had.
    void LoadRatingsFile(const QString &path);
    // The sum of a column over the first rows, one per chosen medium; and that over the
    // number of chosen media (0 without media).
    virtual double SumColumn(int column);
    virtual double AverageColumn(int column);
    // Writes a value printed with the format (no separators) into a cell.
    virtual void SetCellValue(int row, int column, const QString &format, double value);

    // ---- Selections ----
    // The media and target choices ask the host; each remembers the positions chosen last in
    // the survey's data folder, one file per arity, and offers them again. A remembered
    // position the candidates do not hold is dropped. Cancel leaves the result and the
    // remembered choice unchanged and returns false.
    //
    // The one routine that asks for a selection. mode 1 media, 0 targets; flags (one per
    // candidate, 1 = enough respondents) grey the others, with the note and option value 2
    // as the minimum; outcome receives whether the dialog was closed to change the minimum.
    virtual bool RunSelectionDialog(int mode, const CStringPairArray &categories, int arity,
                                    const QString &fileName, const CItemList &candidates, CItemList &result,
                                    bool offerCombos, const QString &caption, const QString &note,
                                    const CFlagArray *flags, CSelectionOutcome *outcome);
    // Media into m_media, with the user combos when option flag 0x8000 is set.
    virtual bool ChooseMedia();
    // Targets into m_targets.
    virtual bool ChooseTargets();
    // Targets, greying those with fewer respondents in the base than option value 2; asks
    // again whenever the user changes the minimum.
    virtual bool ChooseTargetsWithSampleCheck();
    // Targets of the arity into m_media (reports whose rows are targets), captioned with
    // option text 2; then GetPrimarySelection.
    virtual bool RunNamedSelection(int arity, QList<uint> &codes, QString &name);
    // Targets into the result as the report's primary choice (a second choice of the same
    // mode as its targets, told apart by the request's role), remembered in the target file
    // of that arity; the caption names the choice. Cancel leaves the result unchanged.
    bool RunPrimarySelection(int arity, const QString &caption, CItemList &result);
    // As above, remembered in the named target file whatever the arity.
    bool RunPrimarySelection(int arity, const QString &caption, CItemList &result, const QString &fileName);
    // Media of one type into m_media; the name of the first and the codes of all of them.
    virtual bool ChooseMediaOfType(int type, QString *name, QList<uint> *codes);
    // With apply set: the codes of the chosen media and the name of the first, or, without
    // chosen media, the members and name of the first chosen combo (none when there is none).
    virtual void GetPrimarySelection(bool apply, QList<uint> &codes, QString &name);
    // The files of the last target and media choices for the report's arities.
    virtual void TargetSelectionFileName(QString &out);
    virtual void MediaSelectionFileName(QString &out);
    // Lets the user edit the respondent base. When it changed, the full base becomes the new
    // base, the gender total and the description is rebuilt for the host's caption area.
    virtual bool EditRespondentBases();
    // The name and, in mode 1, its variant with or without the AM-band suffix.
    virtual void GetNameVariants(QStringList &out, const QString &name, int mode);
    // The media type of every item of m_media.
    virtual void GetRowItemKinds(QList<int> &out);
    // Gives the report a combo of its own, offered in its media choice after the ones given
    // before it. A report given combos this way offers only those: the survey's combo file is
    // neither read nor written.
    void AddOwnCombo(const QString &name, const CItemList &members);
    // Writes the definitions of the chosen combos from the row on into the column (an empty
    // row, the name and " =", then each member after three blanks) and blanks the rows after
    // them up to GetRowCount.
    virtual void AddComboRows(int firstRow, int column);

    // ---- Projects (the buying reports) ----
    // Sort column 2; the parameters file and the project list of the survey's data folder.
    virtual void LoadProjectList();
    // Saves the rates and ratings of the chosen media and marks the project changed.
    virtual void StoreProjectParams();
    // Asks for a name and writes the project file (media, targets, rates, ratings, base).
    virtual void SaveProject();
    // Radio (1, 9), television news (3), cable (4) and television dayparts (-8).
    virtual bool IsProjectItemType(int type, const QString &name);
    // The media choice of a project report, with "Load Project" when projects exist.
    virtual bool ChooseProject();
    // The survey's media that can take part in a project.
    virtual void ListProjectMedia(CItemList &out);
    // Every chosen medium gets the default rate and rating.
    virtual void ResetProjectParams();
    // Lets the user pick a project and reads it. A file of another version or whose contents
    // do not fit the survey is refused with "Invalid project." and changes nothing.
    virtual bool LoadProject();
    // Reads the rest of a project (after its version line) and applies it; raises
    // "Invalid project." for contents that do not fit the survey, changing nothing.
    virtual void ApplyProject(const QString &name, CSettingsLineStream &stream);
    // The cume and most-often values of one priced medium (codes) among the set.
    virtual void ComputeProjectRow(const CRespondentSet &set, const QList<uint> &codes, double rate,
                                   double rating, CProjectRow &row);

    // ---- Gender ----
    // Restricts the base to the gender (0 total, 1 male, 2 female) and recomputes. An
    // unknown gender raises "Unknown Gender" and changes nothing.
    virtual void SetGender(int gender);
    virtual void SelectGender(int gender);
    // "MALE", "FEMALE", "TOTAL" for 0, 1, 2.
    virtual void GetGenderLabel(QString &out, int index);
    // Series of a chart laid out by gender.
    virtual int GetGenderSeriesCount();

    // ---- Running and rows ----
    // True refuses the report, with the message.
    virtual bool GetRunError(QString &message);
    // The colour of the row's bars (blue, 0xFF0000, by default).
    virtual KColorRef GetBarColor(int row);
    virtual void ShowAllRows();
    virtual void FilterRows();
    virtual void SetIncludeNonRadioMedia(bool include);
    // How many targets / media the selections take (1 one, -1 any number, n up to n);
    // 0 hides the window's Targets / Media button.
    virtual int GetTargetArity();
    virtual int GetMediaArity();
    virtual void GetOptionLabels(QStringList &out);
    virtual void SetOption(int option);
    // hide true leaves out the report's optional column (option value 0 = 0).
    virtual void SetHideColumn(bool hide);
    virtual void SetShowRespondentColumn(bool show);
    virtual bool ShowsRespondentColumn();
    virtual bool IsModified();
    virtual void OnSave();
    virtual bool AcceptsRowClick(int row, int x, int y);
    virtual void OnRowClicked(int row, double value);
    // Keeps a copy of the cells of the row the grid picked, and its number; the copy stays
    // valid when a recompute replaces the rows. A row outside the table clears it.
    virtual void SetCurrentRowItem(int row);
    // The picked row's cells, or null when no row was picked.
    virtual const CReportCellArray *GetCurrentRowItem() const;
    int GetCurrentRowIndex() const { return m_currentRowIndex; }

    // ---- Window, headings and footers ----
    void SetHost(IReportHost *host) { m_host = host; }
    // The report's host; the null host when none was set.
    IReportHost &GetHost() const;
    virtual void GetHeadingInfo(QStringList &out);
    virtual void GetExtraHeading(QStringList &out);
    // The lines describing the chosen media and targets: label, colon, tab, text.
    virtual void GetSelectionLines(QStringList &out) = 0;
    virtual void GetSurveyInfo(CSurveyHeader &out);
    virtual void GetTargetHeadingLines(QStringList &out);
    virtual void GetMediaHeadingLines(QStringList &out);
    virtual void GetMediaHeading(QStringList &out);
    // The outside rating service: "Arbitron" for ".arb" data sets, else "Eastlan".
    virtual void GetRatingServiceName(QString &out);
    // "BASED ON" footnote; -1 stands for the report's own base and target respondents.
    virtual void GetBasedOnFootnote(QString &out, int base = -1, int target = -1);
    virtual void GetExtraFootnote(QString &out);
    virtual int GetNoteLineCount(bool withNote);
    virtual bool HasPdMedia();
    virtual void GetPageTitle(QString &out, int page);
    // Writes the current page into the export target (the window's text clip and spreadsheet
    // export): by default the title block, column headings, rows, chart request and footnote
    // of CExportReportWriter.
    virtual void ExportReport(CExportTarget &target);

    // ---- Charts ----
    virtual int GetGraphSeriesCount();
    virtual int GetValueColumn(int graph);
    // A fixed maximum of the chart's value axis; 0 = automatic.
    virtual int GetChartExtraValue();
    virtual bool IsGraphAllZero();
    virtual void GetSeriesLabels(QStringList &out);
    virtual void GetRowLabel(QString &out, int row);
    virtual int GetGraphItemCount();
    virtual int GetGraphValueDivisor();
    // A graph of the report's own; null lets the window make its standard chart.
    virtual CReportGraph *CreateGraph();
    // The chart kind the window gives the graphs it makes for the current page (0 pie,
    // 1 vertical bars, 2 horizontal bars, 3 stacked bar, 4 line); -1 keeps the window's kind.
    virtual int GetPageGraphKind();
    // The chart colour indexes the first bars, slices and stacked parts of the report's
    // charts start with, where the report shows the same items in views of its own and
    // each item keeps its colour in all of them; empty keeps the charts' own.
    virtual void GetGraphItemColors(QList<int> &out);
    virtual void ComputePage(int graph);
    virtual void GetTrendRange(int *first, int *last);
    // The grid row that chart item item shows.
    virtual int GetGraphRow(int item);
    virtual int GetGraphTableRows(int value);

    // ---- Export ----
    // Hands the export target the chart request of the current page, placed before its rows.
    virtual void AddExportChart(const QString &title, CExportTarget &target);

    // ---- Members read by the window, the grid, the charts and the printer ----
    const CSurveyBase *GetSurvey() const { return m_survey; }
    QString GetTitle() const { return m_title; }
    CGridTable &Cells() { return m_cells; }
    const CGridTable &Cells() const { return m_cells; }
    const CColumnArray &Columns() const { return m_columns; }
    const CNamedDoubleVector &AxisScale() const { return m_axisScale; }
    CReportOptions &Options() { return m_options; }
    const CReportOptions &Options() const { return m_options; }
    CPageList &Pages() { return m_pages; }
    const CPageList &Pages() const { return m_pages; }
    const CGenderSelection &Gender() const { return m_gender; }
    const CBaseLabelDisplay &Bases() const { return m_bases; }
    const CThirdPartyData &ThirdParty() const { return m_thirdParty; }
    const CItemList &Media() const { return m_media; }
    const CItemList &Targets() const { return m_targets; }
    const CItemList &MediaCandidates() const { return m_mediaCandidates; }
    const CItemList &TargetCandidates() const { return m_targetCandidates; }
    const CStringPairArray &Categories() const { return m_categories; }
    const CComboStore &Combos() const { return m_combos; }
    const QList<uint> &ChosenCombos() const { return m_chosenCombos; }
    const CFlagArray &LowSampleFlags() const { return m_lowSampleFlags; }
    const CProjectList &Projects() const { return m_projects; }
    const CZarnParams &Params() const { return m_params; }
    const CDoubleVector &Rates() const { return m_rates; }
    const CDoubleVector &Ratings() const { return m_ratings; }
    QString GetProjectName() const { return m_projectName; }
    const CRespondentSet &Base() const { return m_base; }
    const CRespondentSet &FullBase() const { return m_fullBase; }
    const CRespondentSet &TargetSet() const { return m_targetSet; }
    const CRespondentSet &MediaSet() const { return m_mediaSet; }
    const CRange &HighlightRows() const { return m_highlightRows; }
    bool IsFilteringRows() const { return m_filterRows; }

    int BaseRespondents() const { return m_baseRespondents; }
    int TargetRespondents() const { return m_targetRespondents; }
    int MediaRespondents() const { return m_mediaRespondents; }
    double BasePersons() const { return m_basePersons; }
    double TargetPersons() const { return m_targetPersons; }
    double MediaPersons() const { return m_mediaPersons; }

protected:
    // Grid rows drawn highlighted; empty (0, -1) unless a report sets it.
    CRange m_highlightRows;
    CGridTable m_cells;
    CColumnArray m_columns;
    CNamedDoubleVector m_axisScale;
    CReportOptions m_options;
    CPageList m_pages;
    CBaseLabelDisplay m_bases;
    CGenderSelection m_gender;
    CThirdPartyData m_thirdParty;
    CItemList m_targetCandidates;
    CItemList m_media;
    CItemList m_targets;
    CItemList m_mediaCandidates;
    CStringPairArray m_categories;
    CFlagArray m_lowSampleFlags;
    int m_mediaRespondents = 0;
    int m_baseRespondents = 0;
    int m_targetRespondents = 0;
    double m_targetPersons = 0.0;
    double m_mediaPersons = 0.0;
    double m_basePersons = 0.0;
    IReportHost *m_host = nullptr;
    CReportCellArray m_currentRow;
    int m_currentRowIndex = -1;
    QString m_title;
    // The user combos offered in the media selection, and the positions of the chosen ones.
    CComboStore m_combos;
    QList<uint> m_chosenCombos;
    // The combos were given to the report (AddOwnCombo), not loaded for the survey.
    bool m_ownCombos = false;
    // The combo file as the store last read it.
    CComboFileStamp m_combosRead;
    CDoubleVector m_rates;
    CDoubleVector m_ratings;
    CZarnParams m_params;
    bool m_filterRows = false;
    CRespondentSet m_mediaSet;
    const CSurveyBase *m_survey = nullptr;
    CRespondentSet m_base;
    CRespondentSet m_targetSet;
    CRespondentSet m_fullBase;
    bool m_allowZipBases = true;
    CProjectList m_projects;
    QString m_projectName;

private:
    // The totals of the last ComputeBaseTotals and what they were computed from: each page
    // computes them anew, most often of the same base, targets and media.
    struct CBaseTotals
    {
        const CSurveyBase *survey = nullptr;
        CRespondentSet base;
        QList<uint> targets;
        QList<uint> media;
        CRespondentSet targetSet;
        CRespondentSet mediaSet;
        int baseRespondents = 0;
        int targetRespondents = 0;
        int mediaRespondents = 0;
        double basePersons = 0.0;
        double targetPersons = 0.0;
        double mediaPersons = 0.0;
    };
    std::unique_ptr<CBaseTotals> m_lastTotals;

protected:

    // The survey's folder of remembered choices and projects, with a trailing separator.
    QString SurveyFolder() const;
    // Asks the host with the last choice of the file preselected; on OK remembers the
    // chosen positions. The reply is filled whatever the answer. With fileItems, the
    // candidates are a part of that list and the file keeps positions in it, translated
    // through the item codes when read and written, so that reports offering the whole list
    // and reports offering a part of it share the file.
    bool RunRememberedSelection(CSelectionRequest &request, const QString &fileName, CSelectionReply &reply,
                                const CItemList *fileItems = nullptr);
    // Reads the survey's user combos again, when their file was written since, before they are
    // offered or counted, so that what the user changed in the Combo Builder while the report
    // was open counts: the chosen combos follow their names to their new positions, and a
    // combo deleted meanwhile leaves the choice. Combos given to the report (AddOwnCombo) stay
    // as they are. Returns where each combo went, for positions the report keeps elsewhere.
    CComboMoves RefreshCombos();
    // Flags every target candidate that has at least the minimum of respondents in the base.
    void CountLowSampleCandidates(int minimum);
    // Builds the base description for the host's caption area (no area: every caption fits).
    void RebuildBaseDescription(int keepFullCaption);
    // Saves the rates and ratings of the chosen media; tells the user when it cannot.
    void SaveProjectParams();
};
