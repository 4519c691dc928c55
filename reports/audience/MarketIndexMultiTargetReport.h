#pragma once

#include "report/ReportBase.h"
#include "selection/MediaComboList.h"

// One medium (or one combo, its members' audiences united) against any number of targets, in
// the order chosen: each target's share of the market (the base), its share of the medium's
// audience and the index of the two, under the market's own line "MARKET INDEX = 100". Two
// pages, "Cume Index" and "Most Often Index"; the second takes the medium's most-often
// audience. The chosen combo's definition follows the targets.
class CMarketIndexMultiTargetReport : public CReportBase
{
public:
    CMarketIndexMultiTargetReport(const CSurveyBase *survey, const CRespondentSet &base,
                                  const CBaseLabelDisplay &bases);

    void FillCells() override;
    // The targets and the definition lines below them.
    int GetRowCount() const override;
    // Any number of targets, one medium or combo.
    int GetTargetArity() override;
    int GetMediaArity() override;
    bool ChooseMedia() override;
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    void PrepareCompute() override;

private:
    CMediaComboList m_mediaCombos;
};
