#pragma once

#include "common/UserNotifier.h"
#include "report/ReportBase.h"
#include "survey/DemoGroupTable.h"

#include <QList>
#include <QString>
#include <QStringList>

class CExportTarget;

// A list of labelled numbers with the running total of everything added.
class CLabelledValueList
{
public:
    void Add(const QString &label, double value);
    // Adds to the value at the index and to the total; an index the list does not hold
    // changes nothing.
    void AddToValue(int index, double value);
    int GetCount() const { return static_cast<int>(m_labels.size()); }
    QString GetLabel(int i) const { return m_labels.value(i); }
    double GetValue(int i) const { return m_values.value(i); }
    double GetTotal() const { return m_total; }

private:
    QStringList m_labels;
    QList<double> m_values;
    double m_total = 0.0;
};

// The base of the demographic profile reports. It holds the demographic group table, which
// splits the report's respondent base into GENDERS, AGES, ETHNICITY, INCOME and EDUCATION,
// and turns the table's percentages into grid rows (one row per item, a blank row after
// each group, in that display order), export rows and two summary figures.
//
// A profile percentage is, of the base respondents in an audience (a target, a medium or
// all adults), the weighted share who have a demographic item; its divisor is the audience's
// weighted count truncated to a whole number.
class CProfileReportBase : public CReportBase
{
public:
    // The income bracket midpoints, in dollars, of the eight INCOME items.
    static const QList<double> &IncomeMidpoints();

    // Clears the option flag word: each derived report sets its own.
    CProfileReportBase(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CProfileReportBase() override;

    // ---- Operations of the profile reports ----
    // A value worth exporting: at least 0.1.
    virtual bool IsSignificant(double value);
    // A row of the label and the value ("%3.1f") when the value is significant.
    virtual void ExportValueRow(CExportTarget &target, const QString &label, double value);
    // The mean of the EDUCATION positions (0 = the first item) of the set's median
    // respondent: with N the weighted count of the members having an education item, the
    // positions trunc(N / 2) and, for an even whole part of N, the one before it. 0 when no
    // member has an education item.
    virtual double GetMedianEducationLevel(const CRespondentSet &set);
    // The set's total income in dollars: each INCOME item's weighted count times its
    // bracket's midpoint.
    virtual double GetAggregateIncome(const CRespondentSet &set);
    // The group's items from grid row 0 on: display name and the percentage of the base
    // respondents having any of the codes.
    virtual void FillGroupRows(int group, const QList<uint> &codes);
    virtual void FillGroupRowsForCode(int group, uint code);
    // Cell 0 the label (its value the row number), cell 1 the value ("%3.1f", separators).
    virtual void SetGroupRow(int row, const QString &label, double value);
    // Rows of a page listing the five groups: their items and one blank row after each.
    virtual int GetGroupRowCount() const;
    // The report's note: the demographics sentence, then a line break and the text when it
    // is not empty.
    virtual void SetDemographicsNote(const QString &text);
    // The number of leading entries of the ascending list that are not above the value.
    virtual int GetBracketIndex(const QList<double> &ascending, int value);

    // ---- Report base operations ----
    // The colour of the row's group on a page laid out as the five groups.
    KColorRef GetBarColor(int row) override;

    const CDemoGroupTable &Groups() const { return m_groups; }
    // The name of the medium or combo the report profiles.
    QString MediaName() const { return m_mediaName; }

protected:
    // The media choice of a report that profiles one medium or one combo: on a combo, its
    // members become the chosen media and its name the media name. A reply with neither is
    // taken as Cancel: the previous choice stays. comboChosen tells which was chosen.
    bool ChooseMediumOrCombo(bool *comboChosen = nullptr);
    // The graph menu of the reports charted as pies: the three pie and stacked entries, then
    // the entries that work on drawn graphs only.
    void AddPieChartMenu();
    // The export's one sheet under the charts: charts on, no chart header rows, the table
    // starting at row 33 with the title block that says what the report describes, as the
    // printed heading does.
    void StartChartSheet(CExportTarget &target, const QString &sheet);
    // Asks for a chart titled so over the label and value columns of the rows that follow.
    static void MarkChart(CExportTarget &target, const QString &title);
    // Rebuilds the group table from the survey's items over the report's current base (the
    // shown gender's part of the chosen base), with the target's code.
    void BuildGroups(uint targetCode);
    // The code of the first chosen target or medium; 0 (all adults) without one.
    uint FirstTargetCode() const;
    QString FirstTargetName() const;
    QString FirstMediaName() const;
    // A number cell with thousands separators, and a label cell with its value.
    void SetNumberCell(int row, int column, const QString &format, double value);
    void SetLabelCell(int row, int column, const QString &label, double value);
    // Adds rows at the end of the table until it has the count: a group table rebuilt by the
    // computation may hold more items than when the grid was sized.
    void EnsureRows(int count);
    // A count formatted "%5.0f" with separators, as the footnotes and headings show it.
    static QString CountText(double count);

    CDemoGroupTable m_groups;
    QString m_mediaName;

private:
    // The group table's messages reach the user through the report's host.
    class CHostNotifier : public IUserNotifier
    {
    public:
        explicit CHostNotifier(const CReportBase &report) : m_report(report) {}
        void ShowMessage(const QString &text, const QString &) override { m_report.GetHost().ShowMessage(text); }
        bool AskYesNo(const QString &text, const QString &) override { return m_report.GetHost().AskYesNo(text); }

    private:
        const CReportBase &m_report;
    };
    CHostNotifier m_hostNotifier{*this};
};
