#pragma once

#include "report/ReportBase.h"
#include "reports/tabulation/TrendSeries.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class CSurveyBase;

// A report that follows one chosen item (a medium or a target) through the survey periods of
// the current market. Choosing the item opens every period's survey once, finds the item by
// name, rebuilds the respondent base there and keeps the item's persons for the total, men
// and women with the base persons. The user then picks a range of periods: one row per period,
// as persons or as a percent of the base, periods without data interpolated and marked "*".
class CTrendReport : public CReportBase
{
public:
    CTrendReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CTrendReport() override;

    void FillCells() override;
    int GetRowCount() const override;
    bool GetRunError(QString &message) override;
    int GetMediaArity() override { return 1; }
    // The range of periods; collects the rows of the range when one is chosen.
    bool ChooseTargets() override;
    void GetHeadingInfo(QStringList &out) override { out.clear(); }
    void GetSurveyInfo(CSurveyHeader &out) override;
    void GetExtraFootnote(QString &out) override;
    // The heading box has room for two more lines whatever is asked.
    int GetNoteLineCount(bool) override { return 2; }
    // Every displayed period is a point of the chart.
    int GetGraphSeriesCount() override { return GetRowCount(); }
    // The trend line's kind (0 none, 8 straight, 16 curve) and parameter.
    void GetTrendRange(int *first, int *last) override;
    void GetOptionLabels(QStringList &out) override;
    void SetOption(int option) override;
    // One chart of the persons over the period column.
    void AddExportChart(const QString &title, CExportTarget &target) override;

    // The survey item kind searched for the item in the other periods.
    virtual int GetTrendItemKind() = 0;
    // The current page shows persons (else a percent of the base).
    virtual bool IsPersonsPage() = 0;
    // Weighted persons of the set's respondents of the gender's item who have the item (its
    // most-often item for audience 1).
    virtual double PeriodValue(int gender, int audience, const CSurveyBase &survey, int itemCode,
                               const CRespondentSet &baseSet);
    // Opens every period of the market once and keeps the item's points in the primary series
    // and, when given, its most-often points in the secondary one. False (after a message) when
    // there are fewer than two periods or a period cannot be read.
    virtual bool GatherTrend(QMap<QString, CTrendBaseRecord> &map, CTrendSeries &primary, CTrendSeries *secondary);
    // One period: the points (total, men, women) of the item and, when asked, of its most-often
    // item; the base persons whenever the base can be rebuilt there.
    virtual void OpenPeriodSurvey(const QStringList &names, const QString &period, CTrendPoint points[3],
                                  CTrendPoint *mostOftenPoints, CTrendBaseRecord &baseRecord);
    // The respondent base in another period's survey.
    virtual void MapBase(const CSurveyBase &survey, CRespondentSet &outSet, bool &outOk);
    virtual void TranslateBase(const CSurveyBase &survey, CRespondentSet &outSet, bool &outOk);
    // The code of the first of the names among the survey's items of the trend kind; -1 when
    // none is there.
    virtual int FindItemCode(const CSurveyBase &survey, const QStringList &names);
    virtual bool ChoosePeriods(const CTrendSeries &series);
    virtual bool SelectPeriodRange(const QStringList &periodNames);
    // The chosen range of the series into the displayed rows and their base records.
    virtual void CollectValues(const CTrendSeries &series);

    const CTrendSeries &DisplaySeries() const { return m_display; }
    const CTrendBaseArray &BaseRecords() const { return m_baseRecords; }
    QString GetFirstPeriod() const { return m_firstPeriod; }
    QString GetLastPeriod() const { return m_lastPeriod; }

protected:
    // Loads a period's survey in full; null when the file is not there.
    virtual std::unique_ptr<CSurveyBase> LoadPeriodSurvey(const QString &path);
    // True when both ends of the kept range have data in the series.
    bool RangeHasData(const CTrendSeries &series) const;
    // Collects the kept range when both its ends have data in the series; otherwise the rows
    // stay empty until a range is chosen.
    void CollectKeptRange(const CTrendSeries &series);

    CTrendSeries m_working;
    QMap<QString, CTrendBaseRecord> m_periodBases;
    CTrendSeries m_display;
    CTrendBaseArray m_baseRecords;
    int m_trendKind = 0;
    int m_trendParameter = 0;
    QString m_firstPeriod;
    QString m_lastPeriod;
};
