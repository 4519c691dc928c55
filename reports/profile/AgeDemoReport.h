#pragma once

#include "reports/profile/ProfileReportBase.h"

#include <QString>

// How a target and a medium's audience spread over the survey's age groups, with the sums of
// the groups below, inside and above an age range the user picks as the target's. One page of
// the age groups, a blank row and the three sums; two bar charts of the sums (the target's
// and the medium's percents) on a fixed scale to 100. The chosen range is the report's
// highlighted rows, so the grid and its printout mark the age groups inside it.
class CAgeDemoReport : public CProfileReportBase
{
public:
    CAgeDemoReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // ---- Operations of the age report ----
    // Cell 0 the label (value -row), then target persons, target percent, media persons and
    // media percent.
    virtual void SetAgeRow(int row, const QString &label, int targetPersons, double targetPercent, int mediaPersons,
                           double mediaPercent);
    // Base respondents having both the age item and the first target (or the medium): their
    // weighted count truncated, and that as a percent of the target (or media) persons.
    virtual void ComputeAgeRow(uint ageCode, uint mediaCode, int &targetPersons, double &targetPercent,
                               int &mediaPersons, double &mediaPercent);

    // ---- Report base operations ----
    void FillCells() override;
    // The age groups, a blank row and the three sums.
    int GetRowCount() const override;
    // One medium; a reply without one is taken as Cancel. The age groups are read from the
    // survey once a medium is chosen.
    bool ChooseMedia() override;
    // One target, then the age range.
    bool ChooseTargets() override;
    // Any option asks for the age range ("Select an Age Range"); Cancel keeps the last one.
    void SetOption(int option) override;
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    // Chart 0 is titled with the target, chart 1 with the medium.
    void GetPageTitle(QString &out, int chart) override;
    // Chart 0 shows the target percents, chart 1 the media percents.
    int GetValueColumn(int chart) override;
    int GetGraphItemCount() override;
    int GetChartExtraValue() override;
    int GetGraphTableRows(int value) override;
    bool IsGraphAllZero() override;
    int GetMediaArity() override;

    QString InTargetLabel() const { return m_inTargetLabel; }

private:
    // "In Target (FIRST-LAST)" of the chosen range's first and last age group.
    QString m_inTargetLabel;
};
