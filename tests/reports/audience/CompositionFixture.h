#pragma once

#include "report/ReportHost.h"
#include "reports/audience/CompositionReport.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"
#include "survey/ThirdPartyData.h"
#include "tests/reports/audience/RankerFixture.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace KTestComposition {

using KTestRanker::Heads;
using KTestRanker::PageTexts;
using KTestRanker::ShowPage;
using KTestRanker::Widths;

// Ten respondents of weight 1 (100 persons each): the base, all adults, is W = 1000.
//
//   resp  sex  targets                         WAAA cume / most often   WBBB cume / mo   NEWS
//   r0    M    AGE 18-24, AGE 18-34, PAST-W    yes / yes                -                 -
//   r1    F    AGE 18-34, PAST-W               -                        yes / yes         -
//   r2    M    AGE 35-54, PAST-W               yes / yes                -                 -
//   r3    F    AGE 35-54, PAST-W               yes / -                  -                 -
//   r4    M    past-w                          yes / -                  -                 yes
//   r5    F    AGE 35-54                       -                        yes / -           -
//   r6    M    AGE 35-54                       -                        -                 yes
//   r7    F    AGE 35-54                       -                        -                 -
//   r8    M    -                               -                        -                 -
//   r9    F    -                               -                        -                 -
//
// PAST-W is "PAST 7-DAY CUME RADIO--WAAA", past-w "Past 7-Day Cume Radio--Wbbb"; "RADIO--PAST
// 7-DAY" and NOBODY (nobody has it) are further demographic items. The media block lists
// NEWS (print) before the stations WAAA and WBBB (radio), so a station's place among all
// media differs from its place among the stations.
//
// WAAA: cume 400 (r0, r2, r3, r4), most often 200 (r0, r2). WBBB: cume 200, most often 100.
//
// With ratings, a line-format data set "abc_09_2004.arb" beside the survey holds WAAA with
// the given cume audience (in hundreds) in the first daypart and 50 elsewhere.
struct CompositionSurvey
{
    explicit CompositionSurvey(int waaaRatingsCume = -1)
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        pastW = b.AddItem(0, "PAST 7-DAY CUME RADIO--WAAA");
        age1824 = b.AddItem(0, "AGE 18-24");
        age1834 = b.AddItem(0, "AGE 18-34");
        age3554 = b.AddItem(0, "AGE 35-54");
        pastWLower = b.AddItem(0, "Past 7-Day Cume Radio--Wbbb");
        radioPast = b.AddItem(0, "RADIO--PAST 7-DAY");
        nobody = b.AddItem(0, "NOBODY");
        const QList<int> media = b.AddMediaBlock({{"NEWS", 2}, {"WAAA", 1}, {"WBBB", 1}});
        news = media[0];
        waaa = media[1];
        wbbb = media[2];
        const int mst = static_cast<int>(media.size());

        for (int r = 0; r < 10; ++r) {
            b.AddRespondent(QStringLiteral("1"));
            b.SetValue(r, r % 2 == 0 ? male : female, 1);
        }
        auto give = [&b](int code, const QList<int> &respondents) {
            for (int r : respondents)
                b.SetValue(r, code, 1);
        };
        give(age1824, {0});
        give(age1834, {0, 1});
        give(age3554, {2, 3, 5, 6, 7});
        give(pastW, {0, 1, 2, 3});
        give(pastWLower, {4});
        give(waaa, {0, 2, 3, 4});
        give(waaa + mst, {0, 2});
        give(wbbb, {1, 5});
        give(wbbb + mst, {1});
        give(news, {4, 6});
        path = b.WriteTo(dir.path(), QStringLiteral("ABC105"));

        if (waaaRatingsCume >= 0)
            WriteRatings(dir.filePath(QStringLiteral("abc_09_2004.arb")), waaaRatingsCume);

        survey = std::make_unique<CSurvey>(path, true);
        survey->AllAdults(adults);
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
        bases.Build(&wideArea, 0);
    }

    // A line-format data set of WAAA: the cume audience (in hundreds) of the first daypart,
    // 50 in every other place.
    static void WriteRatings(const QString &path, int waaaCume)
    {
        CThirdPartyData set;
        set.SetVersion(2.0);
        set.SetTitle(QStringLiteral("TEST MARKET FALL"));
        set.SetPopulation(150000);
        set.SetKeyNames({QStringLiteral("WAAA")});
        for (int d = 0; d < KRatings::kDaypartCount; ++d) {
            set.SetValue(QStringLiteral("WAAA"), 0, d, d == 0 ? waaaCume : 50);
            set.SetValue(QStringLiteral("WAAA"), 1, d, 50);
        }
        set.WriteLineDataSet(path);
    }

    const CMeasuredCaptionArea wideArea{[](const QString &) { return 0; }, 1};
    KTest::CTempHome home;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
    int male = 0, female = 0, pastW = 0, age1824 = 0, age1834 = 0, age3554 = 0, pastWLower = 0, radioPast = 0,
        nobody = 0;
    int news = 0, waaa = 0, wbbb = 0;
};

// A composition report (or a report derived from it) with its combo store open to the test.
template <class Report>
class CWithCombos : public Report
{
public:
    explicit CWithCombos(const CompositionSurvey &s) : Report(s.survey.get(), s.adults, s.bases) {}

    // Adds a combo of the named media to the survey's combos; returns its store position.
    uint AddCombo(const QString &name, const QStringList &members)
    {
        if (this->m_combos.GetSurvey() != this->m_survey)
            this->m_combos.LoadForSurvey(this->m_survey);
        CItemList items;
        for (const QString &member : members)
            items.Add(member, static_cast<uint>(this->m_mediaCandidates.FindCode(member, -1)), 0, 0, 11);
        this->m_combos.Add(name, items);
        // Saved as the Combo Builder does: the report reads the file before each choice.
        this->m_combos.Save(this->m_survey);
        return static_cast<uint>(this->m_combos.GetCount() - 1);
    }
};

// A host that answers each selection with the candidates of the names it is given, in the
// order given (and the combos at the store positions given), whatever list the report offers.
class CNamedPickHost : public KTest::CScriptedReportHost
{
public:
    struct Pick
    {
        QStringList names;
        QList<uint> combos;
    };

    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override
    {
        selectionRequests.append(request);
        if (picks.isEmpty() || !request.candidates)
            return false;
        const Pick pick = picks.takeFirst();
        reply = CSelectionReply();
        for (const QString &name : pick.names) {
            const qsizetype at = request.candidates->Names().indexOf(name);
            if (at < 0) {
                ADD_FAILURE() << "not offered: " << name.toStdString();
                return false;
            }
            reply.chosen.AddFrom(*request.candidates, static_cast<int>(at));
            reply.positions.append(static_cast<uint>(at));
        }
        reply.chosenCombos = pick.combos;
        return true;
    }

    QList<Pick> picks;
};

// Chooses the medium (or combos) and the targets through the host, as the window does.
inline void Choose(CCompositionReport &report, CNamedPickHost &host, const QStringList &media,
                   const QStringList &targets, const QList<uint> &combos = {})
{
    report.SetHost(&host);
    host.picks.append({media, combos});
    host.picks.append({targets, {}});
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets());
}

} // namespace KTestComposition
