#include "reports/audience/MixinCompositionReport.h"

#include "tests/reports/audience/CompositionFixture.h"

#include <gtest/gtest.h>

using namespace KTestComposition;

namespace {

QList<uint> PositionsOf(const CItemList &list, const QStringList &names)
{
    QList<uint> positions;
    for (const QString &name : names)
        positions.append(static_cast<uint>(list.Names().indexOf(name)));
    return positions;
}

} // namespace

TEST(MixinComposition, TitleAndPagesNameTheRatingService)
{
    CompositionSurvey s(8);
    CMixinCompositionReport report(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(report.GetTitle(), "Arbitron Composition Reports");
    ASSERT_EQ(report.Pages().GetPageCount(), 2);
    EXPECT_EQ(report.Pages().GetPage(0).text, "Adjusted Arbitron Cume Statistical Report");
    EXPECT_EQ(report.Pages().GetPage(1).text, "Adjusted Arbitron Cume Audience Chart");
    for (int page : {0, 1}) {
        EXPECT_TRUE(report.Pages().PageHas(CPageList::OutsideRatingsPage, page));
        EXPECT_FALSE(report.Pages().PageHas(CPageList::MostOftenPage, page));
    }
}

// The survey's own past-7-day radio cume items are not offered (the one written in lower case
// among them); every other demographic item is, "RADIO--PAST 7-DAY" among them. Only radio stations are
// offered as the medium. The target choice shows no media columns.
TEST(MixinComposition, OffersStationsAndEveryTargetButTheSurveysRadioCumes)
{
    CompositionSurvey s(8);
    CMixinCompositionReport report(s.survey.get(), s.adults, s.bases);
    CNamedPickHost host;
    Choose(report, host, {"WAAA"}, {"AGE 18-34"});

    CItemList expected;
    s.survey->DemographicItems(expected);
    QStringList names = expected.Names();
    names.removeAll("PAST 7-DAY CUME RADIO--WAAA");
    names.removeAll("PAST 7-DAY CUME RADIO--WBBB"); // the survey reads its names upper-cased
    EXPECT_EQ(names.size(), expected.GetCount() - 2);
    EXPECT_TRUE(names.contains("RADIO--PAST 7-DAY"));
    EXPECT_EQ(report.TargetCandidates().Names(), names);
    EXPECT_EQ(report.MediaCandidates().Names(), QStringList({"WAAA", "WBBB"}));
    EXPECT_EQ(host.selectionRequests.first().chosenCombos, QList<uint>());
    EXPECT_EQ(host.selectionRequests.first().combos, nullptr);
    // The targets come without the highlight medium's columns.
    EXPECT_TRUE(host.selectionRequests.first().enableMediaColumns);
    EXPECT_FALSE(host.selectionRequests.last().enableMediaColumns);
}

// WAAA with the data set's cume audience 8 hundreds = 800. The adjustment takes the row's
// share of all adults who have WAAA (r0, r2, r3, r4 = 400) of it, at most the persons of the
// chosen targets (r0, r1, r2, r3, r5, r6, r7 = 700):
//   AGE 18-24  T = 100, MT = 100: 100 / 400 x 800 = 200 > 100, dropped.
//   AGE 18-34  T = 200, MT = 100: 200, equal to T: kept, rating 100.0.
//   AGE 35-54  T = 500, MT = 200: 400, rating 80.0.
// Market percent, target persons, composition, index and respondents stay as the survey
// gave them. The heading's medium: 400 / 400 x 800 = 800, capped at 700, 70.0% of the base.
TEST(MixinComposition, RowsTakeTheAdjustedPersonsAndThoseAboveTheirTargetAreDropped)
{
    CompositionSurvey s(8);
    CMixinCompositionReport report(s.survey.get(), s.adults, s.bases);
    ASSERT_TRUE(report.ThirdParty().IsLoaded());
    CNamedPickHost host;
    Choose(report, host, {"WAAA"}, {"AGE 18-24", "AGE 18-34", "AGE 35-54"});

    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"AGE 18-34", "1", "20.0", "200", "200", "100.0", "25.0", "125"},
                                     {"AGE 35-54", "2", "50.0", "500", "400", "80.0", "50.0", "100"},
                                 }));
    // The grid keeps a row per chosen target; the one left over is blanked.
    EXPECT_EQ(report.Cells().GetRowCount(), 3);
    EXPECT_EQ(report.Cells().Cell(2, 0).GetText(), " ");

    ShowPage(report, 1);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"AGE 18-34", "1", "20.0", "200", "200", "100.0", "100.0"},
                                     {"AGE 35-54", "2", "50.0", "500", "400", "80.0", "80.0"},
                                 }));

    QStringList heading;
    report.GetHeadingInfo(heading);
    EXPECT_EQ(heading, QStringList({"Base Population: 1,000", "% In Media Audience: 70.0%", "Media Persons: 700"}));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tWAAA"}));
}

// The mix-in's station list is a part of the survey's media and its target list a part of
// the demographic items; the remembered choices that it shares with the composition report
// keep positions in the whole lists, so each report preselects what the other chose.
TEST(MixinComposition, RememberedChoicesAreSharedWithTheCompositionReport)
{
    CompositionSurvey s(8);
    CItemList media;
    s.survey->ItemsOfKind(11, media);
    CItemList demographics;
    s.survey->DemographicItems(demographics);

    CCompositionReport composition(s.survey.get(), s.adults, s.bases);
    CNamedPickHost first;
    Choose(composition, first, {"WBBB"}, {"AGE 18-34", "AGE 35-54"});

    CMixinCompositionReport mixin(s.survey.get(), s.adults, s.bases);
    CNamedPickHost second;
    Choose(mixin, second, {"WAAA"}, {"AGE 18-24"});
    ASSERT_EQ(second.selectionRequests.size(), 2);
    EXPECT_EQ(second.selectionRequests[0].preselected, PositionsOf(mixin.MediaCandidates(), {"WBBB"}));
    EXPECT_EQ(second.selectionRequests[1].preselected,
              PositionsOf(mixin.TargetCandidates(), {"AGE 18-34", "AGE 35-54"}));

    CCompositionReport again(s.survey.get(), s.adults, s.bases);
    CNamedPickHost third;
    Choose(again, third, {"WAAA"}, {"AGE 18-24"});
    EXPECT_EQ(third.selectionRequests[0].preselected, PositionsOf(media, {"WAAA"}));
    EXPECT_EQ(third.selectionRequests[1].preselected, PositionsOf(demographics, {"AGE 18-24"}));
}
