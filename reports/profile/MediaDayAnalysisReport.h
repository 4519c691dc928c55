#pragma once

#include "common/ItemList.h"
#include "reports/profile/ProfileReportBase.h"

#include <QList>
#include <QString>

class CSurveyBase;

// One medium's line: its label, the minutes a day of the market and of the target, their
// shares of all media minutes (percent) and the target's index to the market.
class CMediaDayRow
{
public:
    virtual ~CMediaDayRow() = default;

    // Multiplies both minutes by numerator / denominator; shares and index stay.
    virtual void Scale(double numerator, double denominator);

    QString name;
    double totalMinutes = 0.0;
    double totalPercent = 0.0;
    double targetMinutes = 0.0;
    double targetPercent = 0.0;
    double index = 0.0;
};

using CMediaDayRowArray = QList<CMediaDayRow>;

// The media lines of the report and their column sums.
class CMediaDayTable
{
public:
    virtual ~CMediaDayTable() = default;

    // The survey records billboards as miles driven past in seven days and, without internet
    // media, internet time per week: both become minutes a day.
    virtual void AdjustUnits(const CSurveyBase &survey);
    // The first row whose name, without leading and trailing blanks, equals the name without
    // regard to case; -1 when none does.
    virtual int FindRow(const QString &name) const;
    virtual void SumMinutes();
    virtual void SumPercents();

    CMediaDayRowArray rows;
    double totalMinutesSum = 0.0;
    double totalPercentSum = 0.0;
    double targetMinutesSum = 0.0;
    double targetPercentSum = 0.0;
};

// How many minutes a day the market (the respondent base) and one target spend with each of
// the survey's media-day media, their shares of all media minutes and the target's index. Page
// 0 lists the minutes medium by medium, page 1 the full table; pages 2 to 8 chart the target's
// shares, alone or beside the market's.
class CMediaDayAnalysisReport : public CProfileReportBase
{
public:
    CMediaDayAnalysisReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // ---- Operations of the media day report ----
    // Whether the first-cell text of the grid row (on page 0 also of the two rows above it, the
    // medium's label row) begins with the name, with case.
    virtual bool RowStartsWith(int row, const QString &name) const;
    // The part of the item name before its first "[", in title case; empty without a "[".
    virtual QString MediaLabel(const QString &itemName) const;
    virtual void FillPage(const CMediaDayTable &table);
    virtual void FillMinutesPage(const CMediaDayRowArray &rows);
    virtual void FillTablePage(const CMediaDayTable &table);
    // The table's rows from the survey's media-day items over the base and the first target:
    // minutes, unit adjustment, sums and shares. A medium without market minutes gets no row.
    virtual void ComputeRows(CMediaDayTable &table);
    // Four grid rows from the given row on: the label, the market's and the target's minutes and
    // a blank row; the row index advances past them.
    virtual void FillMediumRows(int &gridRow, const CMediaDayRow &row);
    virtual void ComputeIndex(CMediaDayRow &row) const;
    // The chart rows of page 0's export: a heads row, then each medium with a line among the
    // rows (grid rows) with its market's and its target's minutes as the grid shows them.
    QList<QStringList> MinutesChartRows(const QList<int> &rows) const;

    // ---- Report base operations ----
    void FillCells() override;
    int GetRowCount() const override;
    int GetPageRowCount() const override;
    // Refuses surveys without five or six media-day items.
    bool GetRunError(QString &message) override;
    // The medium's colour, by the label its grid row starts with.
    KColorRef GetBarColor(int row) override;
    // No media are chosen: the media are the survey's.
    bool ChooseMedia() override;
    int GetMediaArity() override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    int GetValueColumn(int chart) override;
    bool IsGraphAllZero() override;
    void GetSeriesLabels(QStringList &out) override;
    void GetPageTitle(QString &out, int chart) override;
    int GetGraphItemCount() override;
    void FinishCompute() override;
    void PrepareCompute() override;
    // Exports with the charts.
    void ExportReport(CExportTarget &target) override;

    const CMediaDayTable &Table() const { return m_table; }
    const CItemList &MediaDayItems() const { return m_mediaDayItems; }

protected:
    CMediaDayTable m_table;
    CItemList m_mediaDayItems;
};
