#include "reports/planning/ReachFrequencyReport.h"
#include "reports/planning/ZarnReachFrequencyReport.h"

#include "tests/reports/planning/ZarnFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

// The figures of a schedule page side by side, over schedules drawn at random: whatever the
// media and the ads, a planner must never read a row or a summary that contradicts another.

namespace {

using KTestRanker::Pick;

const QString kTarget = QStringLiteral("ADULTS 25-54");

// Radio stations, dayparts of two of them, papers, outdoor and cable, each in the cume and the
// most-often audience of respondents drawn at random (every medium has some in the target), with
// weights drawn at random too.
struct MarketSurvey : KTestProfile::LoadedSurvey
{
    static inline const QList<KTest::CSurveyBuilder::Media> kMedia{
        {"WAAA-FM", 1},        {"WBBB-FM", 1},   {"WCCC-AM", 1},    {"WDDD-FM", 1},
        {"WAAA-FM 5A-10A", 11}, {"WAAA-FM 3P-7P", 13}, {"WBBB-FM 3P-7P", 13}, {"CITY PAPER", 2},
        {"WEEKLY NEWS", 2},    {"BILLBOARDS", 0}, {"CABLE ONE", 4}};

    MarketSurvey()
    {
        std::mt19937 random(20261215);
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        const int target = b.AddItem(0, "ADULTS 25-54");
        const QList<int> media = b.AddMediaBlock(kMedia);
        const int mst = static_cast<int>(media.size());
        std::uniform_int_distribution<int> weight(1, 60);
        std::bernoulli_distribution inTarget(0.7), inCume(0.35), mostOften(0.5);
        for (int r = 0; r < 80; ++r) {
            b.AddRespondent(QString::number(weight(random)));
            // The first respondents make sure every medium has target persons in both audiences.
            const bool seeded = r < mst;
            if (seeded || inTarget(random))
                b.SetValue(r, target, 1);
            for (int m = 0; m < mst; ++m) {
                if (m == r || inCume(random)) {
                    b.SetValue(r, media[m], 1);
                    if (m == r || mostOften(random))
                        b.SetValue(r, media[m] + mst, 1);
                }
            }
        }
        Load(b);
    }

    static QStringList Names(int from, int to)
    {
        QStringList names;
        for (int m = from; m < to; ++m)
            names.append(kMedia[m].name);
        return names;
    }
};

// k of the names, drawn at random, in a random order.
QStringList Draw(std::mt19937 &random, QStringList names, int k)
{
    std::shuffle(names.begin(), names.end(), random);
    return names.mid(0, k);
}

// Within the rounding of the arithmetic.
bool AtMost(double a, double b)
{
    return a <= b + 1e-9 * std::max(1.0, std::abs(b));
}

// The cell value of the row and column.
double Value(const CReportBase &report, int row, int column)
{
    return report.Cells().Cell(row, column).GetValue();
}

// The summary lines of a schedule of n rows: persons, percent reached, frequency and GRP.
struct Summary
{
    double percent, frequency, grp;
};
Summary SummaryOf(const CReportBase &report, int n)
{
    return {Value(report, n + 4, 1), Value(report, n + 5, 1), Value(report, n + 6, 1)};
}

// The reach of the rows as shown, against the summary: the schedule reaches at least whom its
// best row reaches and at most whom its rows reach added up; never more persons than rating
// points, each seen frequency times.
void ExpectSummaryAgreesWithRows(const QList<double> &rowReach, const Summary &summary, const QString &what)
{
    double best = 0.0, sum = 0.0;
    for (const double reach : rowReach) {
        best = std::max(best, reach);
        sum += reach;
    }
    EXPECT_PRED2(AtMost, best, summary.percent) << what.toStdString();
    EXPECT_PRED2(AtMost, summary.percent, sum) << what.toStdString();
    EXPECT_PRED2(AtMost, summary.percent, summary.grp) << what.toStdString();
    EXPECT_NEAR(summary.frequency * summary.percent, summary.grp, 1e-9 * std::max(1.0, summary.grp))
        << what.toStdString();
}

} // namespace

// Schedules of 2 to 8 rows of any kind at 1 to 30 ads; then the cost per point objective of 60
// applied to every row. A row's cost per ad is a whole number, so its CPP meets the objective
// within half a unit per ad: |CPP - 60| <= 0.5 x ads / GRP.
TEST(ScheduleAgreementTest, ReachAndFrequencyFiguresAgree)
{
    MarketSurvey s;
    std::mt19937 random(70);
    std::uniform_int_distribution<int> rows(2, 8), ads(1, 30);
    for (int trial = 0; trial < 40; ++trial) {
        KTest::CScriptedReportHost host;
        CReachFrequencyReport report(s.survey.get(), s.adults, s.bases);
        const QStringList media = Draw(random, MarketSurvey::Names(0, static_cast<int>(MarketSurvey::kMedia.size())), rows(random));
        KTestRanker::Choose(report, host, media, kTarget);
        const int n = report.Items().GetCount();
        ASSERT_EQ(n, media.size()) << media.join(',').toStdString();
        QString what = media.join(',') + " at";
        for (int row = 0; row < n; ++row) {
            CRfMediaItem &item = *report.Items().GetAt(row);
            item.GetLine().SetAds(item.ClampAds(ads(random)));
            what += ' ' + QString::number(item.GetLine().GetAds());
        }
        report.Recompute();

        QList<double> reach;
        for (int row = 0; row < n; ++row) {
            const double r = Value(report, row, 6), frequency = Value(report, row, 7), grp = Value(report, row, 8);
            EXPECT_PRED2(AtMost, r, grp) << what.toStdString() << " row " << row;
            EXPECT_NEAR(frequency * r, grp, 1e-9 * std::max(1.0, grp)) << what.toStdString() << " row " << row;
            reach.append(r);
        }
        ExpectSummaryAgreesWithRows(reach, SummaryOf(report, n), what);

        for (int row = 0; row < report.GetRowCount(); ++row)
            host.gridRows.append(row);
        host.costPoints.append(CCostPointReply{60.0, true});
        report.SetOption(0);
        report.Recompute();
        for (int row = 0; row < n; ++row) {
            const CRfMediaItem &item = *report.Items().GetAt(row);
            const double costPerAd = item.GetLine().GetCostPerAd();
            EXPECT_EQ(costPerAd, std::round(costPerAd)) << what.toStdString() << " row " << row;
            if (item.GetGrp() > 0.0) {
                EXPECT_LE(std::abs(item.GetCpp() - 60.0), 0.5 * item.GetLine().GetAds() / item.GetGrp() + 1e-9)
                    << what.toStdString() << " row " << row;
            }
        }
    }
}

// Schedules over the radio stations and the cable network of 2 to 5 rows, some rated by the
// user at 1 to 30 ads, the others left without a rating. A rated row's GRP is rating x ads (not
// shown: the GRP column holds the cume index), an unrated row's the model's.
TEST(ScheduleAgreementTest, ZarnFiguresAgree)
{
    MarketSurvey s;
    std::mt19937 random(71);
    std::uniform_int_distribution<int> rows(2, 5), ads(1, 30), cost(50, 900);
    std::uniform_real_distribution<double> rating(0.1, 12.0);
    std::bernoulli_distribution rated(0.7);
    QStringList zarnMedia = MarketSurvey::Names(0, 4);
    zarnMedia.append("CABLE ONE");
    for (int trial = 0; trial < 30; ++trial) {
        KTest::CScriptedReportHost host;
        CZarnReachFrequencyReport report(s.survey.get(), s.adults, s.bases);
        // Each trial starts without the rates and ratings of the one before.
        QFile::remove(report.Params().GetPath());
        report.SetHost(&host);
        const QStringList media = Draw(random, zarnMedia, rows(random));
        host.selections.append({true, KTestZarn::ProjectMedia(report, media)});
        host.selections.append({true, Pick(report.TargetCandidates(), {kTarget})});
        ASSERT_TRUE(report.ChooseMedia());
        ASSERT_TRUE(report.ChooseTargets());
        const int n = report.Items().GetCount();
        ASSERT_EQ(n, media.size());
        QString what = media.join(',') + ":";
        for (int row = 0; row < n; ++row) {
            const int rowAds = ads(random);
            if (rated(random)) {
                const double r = std::round(rating(random) * 10.0) / 10.0;
                host.zarnData.append(CZarnDataReply{double(cost(random)), r, rowAds});
                ASSERT_TRUE(report.AcceptsRowClick(row, 0, 0));
                what += QStringLiteral(" %1x%2").arg(rowAds).arg(r);
            } else {
                report.Items().GetAt(row)->GetLine().SetAds(rowAds);
                what += QStringLiteral(" %1").arg(rowAds);
            }
        }
        report.Recompute();

        QList<double> reach;
        for (int row = 0; row < n; ++row) {
            const CRfMediaItem &item = *report.Items().GetAt(row);
            const double userRating = report.Ratings().value(row);
            const double grp = userRating > 0.0 ? userRating * item.GetLine().GetAds() : item.GetGrp();
            const double r = Value(report, row, 8), frequency = Value(report, row, 9);
            EXPECT_PRED2(AtMost, r, grp) << what.toStdString() << " row " << row;
            EXPECT_NEAR(frequency * r, grp, 1e-9 * std::max(1.0, grp)) << what.toStdString() << " row " << row;
            reach.append(r);
        }
        ExpectSummaryAgreesWithRows(reach, SummaryOf(report, n), what);
    }
}

// The plain schedule of three stations is remembered; the Zarn schedule over two of them, edited
// and restored to its defaults, keeps its own and leaves the plain one byte for byte, so that
// the plain report opens again on its own rows.
TEST(ScheduleAgreementTest, TheZarnScheduleLeavesThePlainScheduleAlone)
{
    MarketSurvey s;
    const QStringList stations{"WAAA-FM", "WBBB-FM", "WCCC-AM"};
    const auto plainRows = [&](KTest::CScriptedReportHost &host, CReachFrequencyReport &report) {
        KTestRanker::Choose(report, host, stations, kTarget);
        report.Recompute();
        QStringList rows;
        for (int row = 0; row < 3; ++row)
            rows.append(KTestRanker::PageTexts(report)[row].mid(0, 3).join(' '));
        return rows;
    };
    QString saved;
    QByteArray before;
    {
        KTest::CScriptedReportHost host;
        CReachFrequencyReport plain(s.survey.get(), s.adults, s.bases);
        plainRows(host, plain);
        const char *const edits[][2] = {{"5", "250"}, {"6", "100"}, {"7", "100"}};
        for (int row = 0; row < 3; ++row) {
            host.scheduleRows.append(CScheduleRowReply{edits[row][0], edits[row][1], "-1"});
            ASSERT_TRUE(plain.AcceptsRowClick(row, 0, 0));
        }
        saved = plain.Settings().GetPath();
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }
    {
        KTest::CScriptedReportHost host;
        CZarnReachFrequencyReport zarn(s.survey.get(), s.adults, s.bases);
        zarn.SetHost(&host);
        host.selections.append({true, KTestZarn::ProjectMedia(zarn, stations.mid(0, 2))});
        host.selections.append({true, Pick(zarn.TargetCandidates(), {kTarget})});
        ASSERT_TRUE(zarn.ChooseMedia());
        ASSERT_TRUE(zarn.ChooseTargets());
        host.zarnData = {CZarnDataReply{200, 2.2, 4}, CZarnDataReply{200, 2, 4}};
        ASSERT_TRUE(zarn.AcceptsRowClick(0, 0, 0));
        ASSERT_TRUE(zarn.AcceptsRowClick(1, 0, 0));
        host.yesNo = {true};
        zarn.SetOption(1); // Restore Defaults
        EXPECT_EQ(host.questions, QStringList{"Restore Defaults?"});
    }
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    KTest::CScriptedReportHost host;
    CReachFrequencyReport reopened(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(plainRows(host, reopened),
              QStringList({"WAAA-FM 5 250", "WBBB-FM 6 100", "WCCC-AM 7 100"}));
}
