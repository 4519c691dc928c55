#pragma once

#include "reports/audience/CompositionReport.h"

// The composition of one radio station's audience with its persons and ratings adjusted to
// the survey's outside ratings data set, over the demographic targets other than the
// survey's own past-7-day radio cume items. Titled and paged after the rating service:
// "Adjusted <service> Cume Statistical Report" and "... Cume Audience Chart".
class CMixinCompositionReport : public CCompositionReport
{
public:
    CMixinCompositionReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CMixinCompositionReport() override;

    // One station among the survey's radio media; its name and code become the medium. A
    // choice that names nothing leaves the medium as it was.
    bool ChooseMedia() override;
    // The offered targets (PrepareTargetItems), any number of them.
    bool ChooseTargets() override;
    // The media heading with the medium's persons adjusted to the data set.
    void GetHeadingInfo(QStringList &out) override;
    // The composition's rows with each row's media persons adjusted to the data set and its
    // rating taken from them; a row adjusted above its target's persons is dropped. The
    // other values stay as the survey gave them.
    void ComputeRows() override;

    // The survey's demographic items, less those whose name holds "PAST 7-DAY CUME RADIO--"
    // in any letter case, become the target candidates.
    virtual void PrepareTargetItems();
};
