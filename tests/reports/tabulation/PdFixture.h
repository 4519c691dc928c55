#pragma once

#include "reports/tabulation/PdReport.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/reports/audience/RankerFixture.h"
#include "tests/support/TempHome.h"

#include <QTemporaryDir>

#include <memory>

namespace KTestPd {

// Four respondents (weights in persons), everyone in TARGET:
//
//   r1 100  cume WAAA-FM, WBBB-AM
//   r2 300  cume WAAA-FM, most often WAAA-FM
//   r3 100  cume WBBB-AM
//   r4 400  did not listen to radio on an average weekday
//
// Both stations radio with format class 4 (factor 1.0). W = W_T = 900.
// WAAA-FM: P = 400; against WBBB-AM D = 100, O = 200, X = trunc(100 x (100 / 200) / (400 / 900))
//          = trunc(112.5) = 112; overlap term max(100, min(0.01 x 1.0 x 100 x 112, 0.9 x 200)) = 112;
//          estimate 0.5 x (400 + 112) - 0.25 x 100 = 231; rating 25.7.
//          Marks: walk r1 (100), r2 (300 passed over), then the listeners r1, r2, r3: r3 (200).
// WBBB-AM: P = 200; D = 100, O = 400, X = trunc(100 x (100 / 400) / (200 / 900)) = 112; term 112;
//          estimate 0.5 x (200 + 112) - 25 = 131; rating 14.6. Marks: r1 (100); r3 would pass 131.
struct PdSurvey : KTestRanker::LoadedSurvey
{
    explicit PdSurvey(bool withListeningItem = true, int listeningItems = 1, bool extraChild = false)
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Abc Town", "Spring", "Line three", "Line four");
        target = b.AddItem(0, "TARGET");
        nobody = b.AddItem(0, "NOBODY");
        QList<int> listening;
        for (int i = 0; withListeningItem && i < listeningItems; ++i)
            listening.append(b.AddItem(0, CPdReport::kNonListenerItem));
        KTest::CSurveyBuilder::Media fm{"WAAA-FM", 1};
        fm.pdClass = 4;
        KTest::CSurveyBuilder::Media am{"WBBB-AM", 1};
        am.pdClass = 4;
        KTest::CSurveyBuilder::Media tv{"WTVN-AM", 3};
        const QList<int> media = b.AddMediaBlock({fm, am, tv});
        waaa = media[0];
        wbbb = media[1];
        const int mst = static_cast<int>(media.size());
        if (extraChild) {
            // A respondent who is not an adult, listening to WAAA-FM, first in the file.
            const int r = b.AddRespondent("1");
            b.SetAdult(r, false);
            b.SetValue(r, target, 1);
            b.SetValue(r, waaa, 1);
        }
        for (const char *w : {"1", "3", "1", "4"})
            b.AddRespondent(QString::fromLatin1(w));
        const int first = extraChild ? 1 : 0;
        for (int r = first; r < first + 4; ++r)
            b.SetValue(r, target, 1);
        b.SetValue(first + 0, waaa, 1);
        b.SetValue(first + 0, wbbb, 1);
        b.SetValue(first + 1, waaa, 1);
        b.SetValue(first + 1, waaa + mst, 1);
        b.SetValue(first + 2, wbbb, 1);
        for (int code : listening)
            b.SetValue(first + 3, code, 1);
        Load(b);
    }

    int target = 0, nobody = 0, waaa = 0, wbbb = 0;
};

} // namespace KTestPd
