#pragma once

#include "report/ReportBase.h"

#include <QString>
#include <QStringList>

// Every zip code of the survey with its respondents and the weighted persons of the base living
// there, and how many of them are in the primary group (the base respondents having every
// primary item), as counts, weighted persons and percents. One page; rows stay in the survey's
// zip order after computing, and a click on a column head sorts (the zip column by the zip as
// a number).
//
// The chosen-media list holds the primary items and the target set the primary respondents.
// The heading and the footnote count the base respondents having any primary item, the rows
// those having all of them; "Target Percent" divides by the zip's respondents in the whole
// survey.
class CZipCodeReport : public CReportBase
{
public:
    CZipCodeReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillCells() override;
    // One row per zip code of the survey.
    int GetRowCount() const override;
    int GetTargetArity() override { return 0; }
    int GetMediaArity() override { return 1; }
    // Any number of primary items among the offered items, asked as the primary choice,
    // captioned "Primary" and remembered with the one-target choices.
    bool ChooseMedia() override;
    // The report has no targets of its own: nothing is asked.
    bool ChooseTargets() override { return true; }
    // Base persons, the share of them with any primary item, and those persons.
    void GetHeadingInfo(QStringList &out) override;
    // "Primary:" and the first primary item.
    void GetSelectionLines(QStringList &out) override;
    void GetMediaHeadingLines(QStringList &out) override { ClearLines(out); }
    // Base respondents, and those of them with any primary item.
    void GetExtraFootnote(QString &out) override;
    // The seven columns.
    void PrepareCompute() override;

    // The target set becomes the base respondents having every primary item (none chosen:
    // nobody).
    virtual void SelectPrimaryRespondents();
    virtual void ClearLines(QStringList &out) { out.clear(); }

    // The survey's zip codes with their respondents in the whole survey.
    const CItemList &ZipCodes() const { return m_zipCodes; }

    // Columns read by the reports built on this one.
    enum Column { ZipColumn = 0, WeightedTargetColumn = 5 };

protected:
    CItemList m_zipCodes;
};
