#include "tests/reports/audience/ComparisonFixture.h"
#include "tests/reports/audience/CompositeAverageFixture.h"
#include "tests/reports/audience/CompositionFixture.h"
#include "tests/reports/audience/MarketIndexFixture.h"
#include "tests/reports/planning/BuyingPowerFixture.h"
#include "tests/reports/planning/NetReachFixture.h"
#include "tests/reports/planning/PlannerFixture.h"
#include "tests/reports/planning/ReachFrequencyFixture.h"
#include "tests/reports/profile/ExposureFixture.h"
#include "reports/planning/ZarnReachFrequencyReport.h"
#include "tests/reports/planning/ZarnFixture.h"
#include "tests/reports/profile/MediaDayFixture.h"
#include "tests/reports/profile/ProfileFixture.h"
#include "tests/reports/audience/RankerFixture.h"
#include "tests/reports/tabulation/CrossTargetFixture.h"
#include "tests/reports/tabulation/MedianMeanFixture.h"
#include "tests/reports/tabulation/PdFixture.h"
#include "tests/reports/tabulation/TrendFixture.h"
#include "tests/reports/tabulation/ZipCodeFixture.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/reports/profile/QuickProfileFixture.h"
#include "tests/support/EventWait.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HostileFile.h"

#include <gtest/gtest.h>

#include "selection/ComboStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// inChild: what the tool's process does before the tool starts (lowering a limit, say).
ToolRun RunTool(const QStringList &args, const std::function<void()> &inChild = {})
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(KELVO_REPORT_TOOL), args);
    ToolRun run;
    if (!process.waitForFinished(KTest::kHangGuardMs))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString Codes(const QList<int> &codes)
{
    QStringList parts;
    for (int code : codes)
        parts.append(QString::number(code));
    return parts.join(QLatin1Char(','));
}

// The rows printed under the page's title, up to the next page.
QString PageOf(const QString &out, const QString &title)
{
    const QString head = QStringLiteral("== ") + title + QLatin1Char('\n');
    const qsizetype start = out.indexOf(head);
    if (start < 0)
        return QStringLiteral("(no page ") + title + QLatin1Char(')');
    const qsizetype end = out.indexOf(QStringLiteral("== "), start + head.size());
    return out.mid(start + head.size(), end < 0 ? -1 : end - start - head.size());
}

} // namespace

// The Ranker over the builder survey of the report's own tests (its numbers are worked out
// there): every page in order, each row's display texts separated by tabs.
TEST(KelvoReport, PrintsEveryPageOfTheRanker)
{
    KTestRanker::RankerSurvey s;
    const ToolRun run = RunTool({"--survey", s.path, "--report", "Ranker Report", "--targets", Codes({s.target}),
                             "--media", Codes({s.waaa, s.wbbb, s.news, s.zero})});
    EXPECT_EQ(run.err, QString());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("== Cume Ratings\n"
                                      "1\tNEWS\t2\t900\t75.0\t75.0\n"
                                      "2\tWBBB\t2\t600\t50.0\t50.0\n"
                                      "3\tWAAA\t2\t300\t25.0\t25.0\n"
                                      "4\tZERO\t*\t*\t*\t*\n"
                                      "== Most Often Ratings\n"
                                      "1\tNEWS\t1\t400\t33.3\t33.3\n"
                                      "2\tWBBB\t1\t200\t16.7\t16.7\n"
                                      "3\tWAAA\t1\t100\t8.3\t8.3\n"
                                      "4\tZERO\t*\t*\t*\t*\n"
                                      "== Cume Index\n"
                                      "1\tNEWS\t2\t75.0\t93\t93\n"
                                      "2\tWBBB\t2\t66.7\t83\t83\n"
                                      "3\tWAAA\t2\t50.0\t62\t62\n"
                                      "4\tZERO\t*\t*\t*\t*\n"
                                      "== Most Often Index\n"
                                      "1\tNEWS\t1\t57.1\t71\t71\n"
                                      "2\tWBBB\t1\t40.0\t50\t50\n"
                                      "3\tWAAA\t1\t25.0\t31\t31\n"
                                      "4\tZERO\t*\t*\t*\t*\n"
                                      "== Media Plan/Buy Report\n"
                                      "1\tNEWS\t900\t75.0\t75.0\t93\t400\t33.3\t57.1\t71\t44.4\n"
                                      "2\tWBBB\t600\t50.0\t66.7\t83\t200\t16.7\t40.0\t50\t33.3\n"
                                      "3\tWAAA\t300\t25.0\t50.0\t62\t100\t8.3\t25.0\t31\t33.3\n"
                                      "4\tZERO\t*\t*\t*\t*\t*\t*\t*\t*\t*\n"));
}

// The base MALE holds r0, r2 and r4 (900 persons), the target r0 and r4 (600): NEWS 500
// (rating 83.3), WAAA 100 (16.7), WBBB nobody.
TEST(KelvoReport, BaseIsTheRespondentsWithAllBaseCodes)
{
    KTestRanker::RankerSurvey s;
    const ToolRun run = RunTool({"--survey", s.path, "--report", "ranker report", "--targets", Codes({s.target}),
                             "--media", Codes({s.waaa, s.wbbb, s.news}), "--base", Codes({s.male})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("== Cume Ratings\n"
                                                  "1\tNEWS\t1\t500\t83.3\t83.3\n"
                                                  "2\tWAAA\t1\t100\t16.7\t16.7\n"
                                                  "3\tWBBB\t*\t*\t*\t*\n"
                                                  "== Most Often Ratings\n")))
        << run.out.toStdString();
}

// Men only (r0, r2, r4: 900 persons; in the target r0 and r4: 600), with media WAAA, NEWS and
// ZERO and two combos made for the run. Within the male target: WAAA r0 (100, rating 16.7),
// NEWS r4 (500, 83.3), ZERO nobody, so the filter leaves it out; PAIR = WAAA + NEWS reaches r0
// and r4 (600, 100.0; its audience among men, r0, r2 and r4, holds 2 target respondents);
// DUO = WBBB + WAAA*G reaches nobody of the male target (r2 is not in it) but stays, combos
// being never filtered. Ranked by persons; the definitions follow in the order given.
//
// The survey's own combo file names another combo: the run neither offers nor rewrites it.
TEST(KelvoReport, RunCombosGenderAndFilter)
{
    KTestRanker::RankerSurvey s;
    CComboStore own;
    own.LoadForSurvey(s.survey.get());
    CItemList members;
    members.Add(QStringLiteral("WCCC"), static_cast<uint>(s.wccc), 0, 0, 11);
    own.Add(QStringLiteral("OWN"), members);
    ASSERT_TRUE(own.Save(s.survey.get()));
    QFile file(CComboStore::GroupsFilePath(s.survey->FileTitle()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    const ToolRun run = RunTool({"--survey", s.path, "--report", "Ranker Report", "--targets", Codes({s.target}),
                                 "--media", Codes({s.waaa, s.news, s.zero}), "--combo",
                                 QStringLiteral("PAIR=%1+%2").arg(s.waaa).arg(s.news), "--combo",
                                 QStringLiteral("DUO=%1+%2").arg(s.wbbb).arg(s.waaaG), "--gender", "1", "--filter"});
    EXPECT_EQ(run.err, QString());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("== Cume Ratings\n"
                                                  "1\tPAIR\t2\t600\t100.0\t100.0\n"
                                                  "2\tNEWS\t1\t500\t83.3\t83.3\n"
                                                  "3\tWAAA\t1\t100\t16.7\t16.7\n"
                                                  "4\tDUO\t*\t*\t*\t*\n"
                                                  "\t\t\t\t\t\n"
                                                  "\tPAIR = \t\t\t\t\n"
                                                  "\t    WAAA\t\t\t\t\n"
                                                  "\t    NEWS\t\t\t\t\n"
                                                  "\t\t\t\t\t\n"
                                                  "\tDUO = \t\t\t\t\n"
                                                  "\t    WBBB\t\t\t\t\n"
                                                  "\t    WAAA*G\t\t\t\t\n"
                                                  "== Most Often Ratings\n")))
        << run.out.toStdString();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

// A name beyond ASCII is printed in UTF-8 wherever it shows, in its row and in its
// definition (men only, as above: PAIR reaches 600 of the male target).
TEST(KelvoReport, NamesBeyondAsciiArePrintedInUtf8)
{
    KTestRanker::RankerSurvey s;
    const QString name = QStringLiteral("Fr\u00fch \u20ac");
    const ToolRun run = RunTool({"--survey", s.path, "--report", "Ranker Report", "--targets", Codes({s.target}),
                                 "--media", Codes({s.waaa, s.news}), "--combo",
                                 name + QStringLiteral("=%1+%2").arg(s.waaa).arg(s.news), "--gender", "1"});
    EXPECT_EQ(run.err, QString());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("== Cume Ratings\n"
                                                  "1\t") + name + QStringLiteral("\t2\t600\t100.0\t100.0\n"
                                                  "2\tNEWS\t1\t500\t83.3\t83.3\n"
                                                  "3\tWAAA\t1\t100\t16.7\t16.7\n"
                                                  "\t\t\t\t\t\n"
                                                  "\t") + name + QStringLiteral(" = \t\t\t\t\n"
                                                  "\t    WAAA\t\t\t\t\n"
                                                  "\t    NEWS\t\t\t\t\n"
                                                  "== Most Often Ratings\n")))
        << run.out.toStdString();
}

// The reports' own tests work out these figures on the same fixtures; the market line is
// printed first on every page, as the grid shows it.
TEST(KelvoReport, PrintsTheMarketIndexReports)
{
    {
        KTestRanker::RankerSurvey s;
        const ToolRun run =
            RunTool({"--survey", s.path, "--report", "Market Index, Multiple Media Single Target Report", "--targets",
                     Codes({s.target}), "--media", Codes({s.waaa, s.news})});
        EXPECT_EQ(run.err, QString());
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, QStringLiteral("== Cume Index\n"
                                          "\t MARKET INDEX = 100\t100.0\t100.0\t100\t100\n"
                                          "1\tNEWS\t2\t75.0\t93\t93\n"
                                          "2\tWAAA\t2\t50.0\t62\t62\n"
                                          "== Most Often Index\n"
                                          "\t MARKET INDEX = 100\t100.0\t100.0\t100\t100\n"
                                          "1\tNEWS\t1\t57.1\t71\t71\n"
                                          "2\tWAAA\t1\t25.0\t31\t31\n"));
    }
    {
        // A combo alone; its most-often audience is WAAA's, r2 (210 persons, all renters).
        KTestRanker::MarketIndexSurvey s;
        const ToolRun run = RunTool({"--survey", s.path, "--report", "Market Index, Multiple Target Single Media Report",
                                     "--targets", Codes({s.young, s.renters}), "--media", "", "--combo",
                                     QStringLiteral("DUO=%1+%2").arg(s.waaa).arg(s.wbbb)});
        EXPECT_EQ(run.err, QString());
        ASSERT_EQ(run.exitCode, 0);
        const QString definition = QStringLiteral("\t\t\t\t\nDUO =\t\t\t\t\n   WAAA\t\t\t\t\n   WBBB\t\t\t\t\n\t\t\t\t\n");
        EXPECT_EQ(run.out, QStringLiteral("== Cume Index\n"
                                          " MARKET INDEX = 100\t100.0\t100.0\t100\t100\n"
                                          "AGE 18-34\t20.0\t48.8\t243\t243\n"
                                          "RENTERS\t32.0\t78.0\t243\t243\n")
                               + definition
                               + QStringLiteral("== Most Often Index\n"
                                                " MARKET INDEX = 100\t100.0\t100.0\t100\t100\n"
                                                "AGE 18-34\t20.0\t*\t*\t*\n"
                                                "RENTERS\t32.0\t100.0\t312\t312\n")
                               + definition);
    }
}

// Men, as worked out in the report's own test: WAAA 100.0, 100.0 and none, average 66.7;
// WBBB 100.0 in 18-34 only, 33.3. ZERO and the combo NONE = ZERO have no audience and are
// left out; NONE's definition stays.
TEST(KelvoReport, PrintsTheCompositeAverage)
{
    KTestRanker::CompositeSurvey s;
    const QString targets = Codes({s.teens, s.young, s.middle});
    const ToolRun run = RunTool({"--survey", s.path, "--report", "Composite Average Reports", "--targets", targets,
                                 "--media", Codes({s.waaa, s.wbbb, s.zero}), "--combo",
                                 QStringLiteral("NONE=%1").arg(s.zero), "--gender", "1", "--filter"});
    EXPECT_EQ(run.err, QString());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("== Cume Ratings\n"
                                                  "WAAA\t100.0\t100.0\t*\t66.7\t66.7\n"
                                                  "WBBB\t*\t100.0\t*\t33.3\t33.3\n"
                                                  "\t\t\t\t\t\n"
                                                  "NONE =\t\t\t\t\t\n"
                                                  "   ZERO\t\t\t\t\t\n"
                                                  "\t\t\t\t\t\n"
                                                  "== Most Often Ratings\n")))
        << run.out.toStdString();
}

// The Ranker's first adjusted page for WAAA (target AGE 18-34, 1200 persons; WAAA's adults
// r0, r1, r2 = 600, of whom 300 in the target). The set found beside the survey has a cume
// audience of 10 hundreds: 300 / 600 x 1000 = 500, rating 41.7. A file with 20 hundreds:
// 300 / 600 x 2000 = 1000, rating 83.3, whether or not the survey has a set of its own.
TEST(KelvoReport, RatingsFileTakesThePlaceOfTheSurveysDataSet)
{
    KTestRanker::RankerSurvey rated(true);
    KTestRanker::RankerSurvey plain;
    const QString other = rated.dir.filePath(QStringLiteral("other.arb"));
    KTestComposition::CompositionSurvey::WriteRatings(other, 20);
    const QString page = QStringLiteral("Arbitron Cume Ratings: Mon-Sun 6am-Midnight");
    const struct
    {
        const KTestRanker::RankerSurvey *survey;
        QString ratings;
        QString rows;
    } cases[] = {
        {&rated, QString(), "1\tWAAA\t500\t41.7\t41.7\n"},
        {&rated, other, "1\tWAAA\t1,000\t83.3\t83.3\n"},
        {&plain, other, "1\tWAAA\t1,000\t83.3\t83.3\n"},
        {&plain, QString(), "(no page " + page + ")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratings.toStdString());
        QStringList args = {"--survey", c.survey->path, "--report", "Ranker Report", "--targets",
                            Codes({c.survey->target}), "--media", Codes({c.survey->waaa})};
        if (!c.ratings.isEmpty())
            args << "--ratings" << c.ratings;
        const ToolRun run = RunTool(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(PageOf(run.out, page), c.rows);
    }
}

// The composition reports over the fixture of their own tests, which work out these figures.
TEST(KelvoReport, PrintsTheCompositionReports)
{
    KTestComposition::CompositionSurvey s;
    const QString targets = Codes({s.age3554, s.nobody, s.age1834});
    const struct
    {
        QString report;
        QString out;
    } cases[] = {
        {"Composition Reports",
         "== Cume Statistical Report\n"
         "AGE 35-54\t2\t50.0\t500\t200\t40.0\t50.0\t100\n"
         "NOBODY\t*\t*\t*\t*\t*\t*\t*\n"
         "AGE 18-34\t1\t20.0\t200\t100\t50.0\t25.0\t125\n"
         "== Cume Audience Chart\n"
         "AGE 35-54\t2\t50.0\t500\t200\t40.0\t40.0\n"
         "NOBODY\t*\t*\t*\t*\t*\t*\n"
         "AGE 18-34\t1\t20.0\t200\t100\t50.0\t50.0\n"
         "== Most Often Statistical Report\n"
         "AGE 35-54\t1\t50.0\t500\t100\t20.0\t50.0\t100\n"
         "NOBODY\t*\t*\t*\t*\t*\t*\t*\n"
         "AGE 18-34\t1\t20.0\t200\t100\t50.0\t50.0\t250\n"
         "== Most Often Audience Chart\n"
         "AGE 35-54\t1\t50.0\t500\t100\t20.0\t20.0\n"
         "NOBODY\t*\t*\t*\t*\t*\t*\n"
         "AGE 18-34\t1\t20.0\t200\t100\t50.0\t50.0\n"},
        {"Composition Reports -- Comparison to Market Total",
         "== Cume Persons\n"
         "AGE 35-54\t2\t500\t200\t-300\n"
         "NOBODY\t*\t*\t*\t*\n"
         "AGE 18-34\t1\t200\t100\t-100\n"
         "== Cume Composition\n"
         "AGE 35-54\t2\t50.0\t50.0\t0.0\n"
         "NOBODY\t*\t*\t*\t*\n"
         "AGE 18-34\t1\t20.0\t25.0\t5.0\n"
         "== Cume Indexes\n"
         "AGE 35-54\t2\t100\t100\t0\n"
         "NOBODY\t*\t100\t*\t-100\n"
         "AGE 18-34\t1\t100\t125\t25\n"
         "== Most Often Persons\n"
         "AGE 35-54\t1\t500\t100\t-400\n"
         "NOBODY\t*\t*\t*\t*\n"
         "AGE 18-34\t1\t200\t100\t-100\n"
         "== Most Often Composition\n"
         "AGE 35-54\t1\t50.0\t50.0\t0.0\n"
         "NOBODY\t*\t*\t*\t*\n"
         "AGE 18-34\t1\t20.0\t50.0\t30.0\n"
         "== Most Often Indexes\n"
         "AGE 35-54\t1\t100\t100\t0\n"
         "NOBODY\t*\t100\t*\t-100\n"
         "AGE 18-34\t1\t100\t250\t150\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report.toStdString());
        const ToolRun run =
            RunTool({"--survey", s.path, "--report", c.report, "--targets", targets, "--media", Codes({s.waaa})});
        EXPECT_EQ(run.err, QString());
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.out);
    }
}

// Women only (r1, r3, r5, r7, r9: 500 persons), the combo AB = WAAA + WBBB made for the run
// alone, the filter ticked. AB's cume audience among women: r3 (WAAA), r1 and r5 (WBBB) = 300.
//   AGE 18-34: women r1 = 100, market 20.0; MT = r1 = 100, rating 100.0, composition 33.3,
//              index 33.33 / 20 x 100 = 166.7.
//   AGE 35-54: women r3, r5, r7 = 300, market 60.0; MT = r3, r5 = 200, rating 66.7,
//              composition 66.7, index 66.67 / 60 x 100 = 111.1.
//   NOBODY: index 0, left out.
// The most-often audience among women is r1 (WBBB) = 100: AGE 18-34 index 100 / 20 x 100 =
// 500; AGE 35-54 nobody, left out. The combo's definition (an empty row, the name, two
// members) follows the rows, then a blanked row: the page shows the rows and 3 + 2 definition
// rows.
TEST(KelvoReport, CompositionOfARunComboForWomenFiltered)
{
    KTestComposition::CompositionSurvey s;
    const ToolRun run = RunTool({"--survey", s.path, "--report", "Composition Reports", "--targets",
                                 Codes({s.age1834, s.nobody, s.age3554}), "--media", "", "--combo",
                                 QStringLiteral("AB=%1+%2").arg(s.waaa).arg(s.wbbb), "--gender", "2", "--filter"});
    EXPECT_EQ(run.err, QString());
    ASSERT_EQ(run.exitCode, 0);
    const QString definition = QStringLiteral("\t\t\t\t\t\t\t\nAB =\t\t\t\t\t\t\t\n   WAAA\t\t\t\t\t\t\t\n"
                                              "   WBBB\t\t\t\t\t\t\t\n");
    const QString blank = QStringLiteral(" \t \t \t \t \t \t \t \n");
    EXPECT_EQ(PageOf(run.out, "Cume Statistical Report"),
              QStringLiteral("AGE 18-34\t1\t20.0\t100\t100\t100.0\t33.3\t167\n"
                             "AGE 35-54\t2\t60.0\t300\t200\t66.7\t66.7\t111\n")
                  + definition + blank);
    EXPECT_EQ(PageOf(run.out, "Most Often Statistical Report"),
              QStringLiteral("AGE 18-34\t1\t20.0\t100\t100\t100.0\t100.0\t500\n") + definition + blank);
}

// The mix-in over the fixture's data set beside the survey (WAAA's cume 8 hundreds) and over
// another set given by --ratings (4 hundreds). A row's adjusted persons are its share of
// WAAA's 400 adults of the set's audience, at most the chosen targets' 700:
//                      T    MT   with 800          with 400
//   AGE 18-24 (r0)     100  100  200: dropped      100: rating 100.0
//   AGE 18-34          200  100  200: 100.0        100: 50.0
//   AGE 35-54          500  200  400: 80.0         200: 40.0
TEST(KelvoReport, PrintsTheMixinCompositionWithTheDataSetGiven)
{
    KTestComposition::CompositionSurvey s(8);
    const QString other = s.dir.filePath(QStringLiteral("other.arb"));
    KTestComposition::CompositionSurvey::WriteRatings(other, 4);
    const QStringList args = {"--survey", s.path, "--report", "Arbitron Composition Reports", "--targets",
                              Codes({s.age1824, s.age1834, s.age3554}), "--media", Codes({s.waaa})};
    const struct
    {
        QStringList extra;
        QString statistical;
    } cases[] = {
        {{},
         "AGE 18-34\t1\t20.0\t200\t200\t100.0\t25.0\t125\n"
         "AGE 35-54\t2\t50.0\t500\t400\t80.0\t50.0\t100\n"},
        {{"--ratings", other},
         "AGE 18-24\t1\t10.0\t100\t100\t100.0\t25.0\t250\n"
         "AGE 18-34\t1\t20.0\t200\t100\t50.0\t25.0\t125\n"
         "AGE 35-54\t2\t50.0\t500\t200\t40.0\t50.0\t100\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extra.join(' ').toStdString());
        const ToolRun run = RunTool(args + c.extra);
        EXPECT_EQ(run.err, QString());
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(PageOf(run.out, "Adjusted Arbitron Cume Statistical Report"), c.statistical);
        EXPECT_TRUE(run.out.contains("== Adjusted Arbitron Cume Audience Chart\n")) << run.out.toStdString();
    }
}

// The mix-in needs a data set, offers no combos, only the survey's radio stations and not the
// survey's own past-7-day radio cume items.
TEST(KelvoReport, MixinRefusesWhatItDoesNotOffer)
{
    KTestComposition::CompositionSurvey rated(8);
    KTestComposition::CompositionSurvey plain;
    const QString report = QStringLiteral("Arbitron Composition Reports");
    const struct
    {
        const KTestComposition::CompositionSurvey *s;
        QStringList args;
        const char *message;
    } cases[] = {
        {&plain, {"--targets", Codes({plain.age1834}), "--media", Codes({plain.waaa})}, "needs an outside ratings"},
        {&rated,
         {"--targets", Codes({rated.age1834}), "--media", "", "--combo",
          QStringLiteral("AB=%1+%2").arg(rated.waaa).arg(rated.wbbb)},
         "offers no combos"},
        {&rated, {"--targets", Codes({rated.age1834}), "--media", Codes({rated.news})}, "is not among the report's media"},
        {&rated, {"--targets", Codes({rated.pastW}), "--media", Codes({rated.waaa})},
         "is not among the report's targets"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = RunTool(QStringList({"--survey", c.s->path, "--report", report}) + c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
}

TEST(KelvoReport, ErrorsGoToStandardErrorWithExitCodeOne)
{
    KTestRanker::RankerSurvey s;
    const QString target = Codes({s.target});
    const QString media = Codes({s.waaa});
    // A line-format set cut short after its version line.
    const QString broken = s.dir.filePath("broken.arb");
    KTest::CSurveyBuilder::WriteRaw(broken, CThirdPartyData::ScrambleLine("2.000000") + "\n");
    KTestRanker::CompositeSurvey composite;
    const QString six = Codes({composite.male, composite.female, composite.teens, composite.young, composite.middle,
                               composite.nobody});
    KTestRanker::MarketIndexSurvey market;
    const QString multiTarget = QStringLiteral("Market Index, Multiple Target Single Media Report");
    const struct
    {
        QStringList args;
        const char *message;
    } cases[] = {
        {{"--survey", s.path + "x", "--report", "Ranker Report", "--targets", target, "--media", media}, "not found"},
        {{"--survey", s.path, "--report", "No Such Report", "--targets", target, "--media", media}, "No report titled"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", Codes({s.male})},
         "is not among the report's media"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", "7,x"},
         "is not an item code"},
        {{"--survey", s.path, "--targets", target}, "usage"},
        // A value left out, before another option or at the end.
        {{"--survey", s.path, "--report", "--targets", "9"}, "--report needs a value"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", media, "--ratings",
          "--remember"},
         "--ratings needs a value"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media"}, "--media needs a value"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target}, "give them with --media"},
        {{"--survey", s.path, "--report", "Ranker Report", "--media", media}, "give them with --targets"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", media, "--base", "9999"},
         "is not an item of the survey"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", media, "--combo",
          QStringLiteral("C=%1+%2").arg(s.waaa).arg(s.male)},
         "is not a medium of the survey"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", media, "--combo", "C"},
         "is not NAME=CODE+CODE"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", media, "--gender", "3"},
         "is not 0, 1 or 2"},
        // The choices the selection dialog refuses: nothing chosen, two where one is asked for.
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", ""}, "No Items Selected"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", Codes({s.target, s.male}), "--media", media},
         "takes one item of its targets"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", media, "--ratings",
          s.dir.filePath("missing.arb")},
         "Error opening"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", target, "--media", media, "--ratings",
          broken},
         "broken.arb"},
        // The sixth target is refused and the target choice asked again: it is cancelled.
        {{"--survey", composite.path, "--report", "Composite Average Reports", "--targets", six, "--media",
          Codes({composite.waaa})},
         "You can only select a maximum of 5 targets"},
        {{"--survey", market.path, "--report", multiTarget, "--targets", Codes({market.young}), "--media",
          Codes({market.waaa}), "--filter"},
         "the report has no option that leaves rows out"},
        {{"--survey", market.path, "--report", multiTarget, "--targets", Codes({market.young}), "--media",
          Codes({market.waaa}), "--combo", QStringLiteral("DUO=%1").arg(market.wbbb)},
         "takes one item of its media"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
}

// The pages of a run: each page title with its rows.
QMap<QString, QStringList> Pages(const QString &out)
{
    QMap<QString, QStringList> pages;
    QString title;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("== ")))
            title = line.mid(3);
        else
            pages[title].append(line);
    }
    return pages;
}

// The first columns of a row.
QString Head(const QString &row, int columns)
{
    return row.split(QLatin1Char('\t')).mid(0, columns).join(QLatin1Char('\t'));
}

// The profile reports over the builder survey of the Target vs. Media tests (numbers worked out
// there and here): base 450, target r0 and r1 (10).
//   market profile  MALE (3 + 48 + 100 + 50) / 450 = 44.7, target 30.0, index trunc(67.2) = 67;
//                   FEMALE 249 / 450 = 55.3, 70.0, trunc(126.5) = 126
//   target profile  TARGET 10 / 450 = 2.2, OTHER 97.8
TEST(KelvoReport, PrintsTheProfileReports)
{
    KTestProfile::MediaSurvey s;
    const QString target = Codes({s.target});

    ToolRun run = RunTool({"--survey", s.path, "--report", "Target Market Profile Report", "--targets", target});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QMap<QString, QStringList> pages = Pages(run.out);
    ASSERT_EQ(pages.keys(), QStringList{"Target Market Profile Report"});
    QStringList rows = pages.first();
    ASSERT_EQ(rows.size(), 31);
    EXPECT_EQ(Head(rows[0], 4), "GENDERS--MALE\t44.7\t30.0\t67");
    EXPECT_EQ(Head(rows[1], 4), "GENDERS--FEMALE\t55.3\t70.0\t126");

    run = RunTool({"--survey", s.path, "--report", "Target Profile Report", "--targets", target});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    pages = Pages(run.out);
    EXPECT_EQ(pages.size(), 7);
    for (const QStringList &page : pages) {
        ASSERT_EQ(page.size(), 34);
        EXPECT_EQ(page.mid(0, 3), (QStringList{"TARGET\t*\t2.2\t*\t*", "OTHER\t*\t97.8\t*\t*", "\t\t\t\t"}));
        EXPECT_EQ(Head(page[3], 4), "MALE\t44.7\t30.0\t67");
    }

    // Both audiences of WAAA (see the report's own test), then a combo chosen alone.
    run = RunTool({"--survey", s.path, "--report", "Target vs. Media Profile (+/- % Bar)", "--targets", target,
                   "--media", Codes({s.waaa})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    pages = Pages(run.out);
    EXPECT_EQ(pages.value("Cume").value(0), "GENDERS--MALE\t30.0\t25.5\t-4.5\t-4.5");
    EXPECT_EQ(pages.value("Most Often").value(0), "GENDERS--MALE\t30.0\t100.0\t70.0\t70.0");

    run = RunTool({"--survey", s.path, "--report", "Target vs. Media Profile Report", "--targets", target, "--media",
                   "", "--combo", QStringLiteral("BC=%1+%2").arg(s.wbbb).arg(s.wccc)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    pages = Pages(run.out);
    rows = pages.value("Cume");
    ASSERT_EQ(rows.size(), 36);
    EXPECT_EQ(rows[0], "GENDERS--MALE\t30.0\t30.0\t60.0\t60.0");
    EXPECT_EQ(rows.mid(32, 3), (QStringList{"BC =\t\t\t\t", "   WBBB\t\t\t\t", "   WCCC\t\t\t\t"}));
}

// The media profile survey's WAAA (see the profile reports' fixture): its audience of 200 is
// 25.5 % men and 74.5 % women; the target makes up 10 of it, 5.0 %. The target comes after
// the six pages, from the Targets button. Each page's last row is written by no step and shows
// the "*" of a fresh cell.
TEST(KelvoReport, PrintsTheMediaProfileAndItsTargetAnalysis)
{
    KTestProfile::MediaSurvey s;
    const QStringList args = {"--survey", s.path, "--report", "Media Profile Report", "--media", Codes({s.waaa})};
    ToolRun run = RunTool(args + QStringList{"--targets", Codes({s.target})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QMap<QString, QStringList> pages = Pages(run.out);
    EXPECT_EQ(pages.keys(), (QStringList{"Age Analysis", "All Groups", "Annual Income", "Education Profile",
                                         "Ethnicity Profile", "Gender Profile", "Target Analysis"}));
    EXPECT_EQ(pages.value("All Groups"), (QStringList{"MALE\t25.5", "FEMALE\t74.5", "*\t*"}));
    EXPECT_EQ(pages.value("Ethnicity Profile").value(0), "WHITE\t25.5");
    EXPECT_EQ(pages.value("Target Analysis"), (QStringList{"TARGET\t5.0", "OTHER\t95.0", "*\t*"}));

    // Without targets there is no analysis; without media the run stops.
    run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(Pages(run.out).contains("Target Analysis"));
    run = RunTool({"--survey", s.path, "--report", "Media Profile Report"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("give them with --media")) << run.err.toStdString();
}

// WAAA against WBBB (see the profile reports' fixture): MALE 25.5 and 50.0 of their cume
// audiences; --order 2,1 puts WBBB first.
TEST(KelvoReport, PrintsMediaVsMediaInTheOrderGiven)
{
    KTestProfile::MediaSurvey s;
    const QStringList args = {"--survey", s.path, "--report", "Media vs. Media Report", "--media",
                              Codes({s.waaa, s.wbbb})};
    ToolRun run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Pages(run.out).value("Cume Audience").value(0), "GENDERS--MALE\t25.5\t25.5\t50.0\t50.0");
    run = RunTool(args + QStringList{"--order", "2,1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Pages(run.out).value("Cume Audience").value(0), "GENDERS--MALE\t50.0\t50.0\t25.5\t25.5");
    EXPECT_EQ(Pages(run.out).value("Most Often Audience").value(0), "GENDERS--MALE\t*\t*\t100.0\t100.0");

    run = RunTool({"--survey", s.path, "--report", "Media vs. Media Report", "--media", Codes({s.waaa})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("You must pick 2 items!")) << run.err.toStdString();
}

// The exposure groups' survey (see the profile reports' fixture) over all adults, r4 (0.6)
// included: base 81.1, divisor 81; target 9.5, divisor 9. EXP 01 has 72 of the market, 88.9,
// and 7.4 -> 7 of the target, 77.8; index 87.5 -> 87. No media are asked.
TEST(KelvoReport, PrintsTheGenericMediaProfile)
{
    KTestProfile::ExposureSurvey s;
    ToolRun run = RunTool({"--survey", s.path, "--report", "Generic Media Profile Report", "--targets",
                           Codes({s.target})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList rows = Pages(run.out).value("Generic Media Profile Report");
    ASSERT_EQ(rows.size(), 57);
    EXPECT_EQ(Head(rows[0], 1), "RADIO EXPOSURE:");
    EXPECT_EQ(rows[2], "   EXP 01\t88.9\t77.8\t87\t87");
}

// The age groups of the Age Demo test survey, the range given from 1 in either order.
TEST(KelvoReport, PrintsTheAgeDemoAnalysisWithItsRange)
{
    KTestProfile::AgeSurvey s;
    const QStringList args = {"--survey", s.path, "--report", "Age Demo Analysis", "--targets", Codes({s.target}),
                              "--media", Codes({s.waaa})};
    ToolRun run = RunTool(args + QStringList{"--range", "5-3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList rows = Pages(run.out).value("Age Demo Analysis");
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows.mid(10), (QStringList{"Below Target\t307\t19.9\t*\t*",
                                         "In Target (25-34-45-54)\t1,234\t80.0\t1,234\t60.6",
                                         "Above Target\t*\t*\t800\t39.3"}));

    // Without a range the question is cancelled: every age group is in the target.
    run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Pages(run.out).value("Age Demo Analysis").value(11), "\t1,541\t99.9\t2,034\t100.0");

    const struct
    {
        QStringList extra;
        const char *message;
    } errors[] = {
        {{"--range", "0-3"}, "--range: 0 is not a position among the 9 labels"},
        {{"--range", "3-10"}, "--range: 10 is not a position among the 9 labels"},
        {{"--range", "3"}, "is not FIRST-LAST"},
    };
    for (const auto &e : errors) {
        SCOPED_TRACE(e.extra.join(' ').toStdString());
        run = RunTool(args + e.extra);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(e.message))) << run.err.toStdString();
    }
    run = RunTool({"--survey", s.path, "--report", "Age Demo Analysis", "--targets", Codes({s.target})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("give them with --media")) << run.err.toStdString();
}

// The Media Day reports over the television survey of their own tests (numbers worked out
// there) with three idle items more, on its base r0..r2 (ALL ADULTS) for the target ALL
// ADULTS: television 90 minutes, radio 30 (r0 alone listens), so 75 / 25 percent; the breakout splits the television row,
// TV Only shows the three parts as shares of the 90 minutes.
TEST(KelvoReport, PrintsTheMediaDayReports)
{
    KTestProfile::TvSurvey s(3);
    const QString all = Codes({s.all});
    const QString blank = QStringLiteral(" \t \t \t \t \t \t ");
    const QString radio = QStringLiteral("Radio \t30.00\t30.00\t25.0\t25.0\t100\t100");
    const struct
    {
        const char *title;
        QStringList percents;
    } cases[] = {
        {"Media Day Analysis",
         {"Television \t90.00\t90.00\t75.0\t75.0\t100\t100", radio, blank,
          "Total\t120.00\t120.00\t100.00\t100.00\t\t*"}},
        {"Media Day Analysis, TV Breakout",
         {"Broadcast TV\t38.89\t38.89\t32.4\t32.4\t100\t100", "Local Cable\t34.56\t34.56\t28.8\t28.8\t100\t100",
          "Satellite TV\t16.55\t16.55\t13.8\t13.8\t100\t100", radio, blank,
          "Total\t120.00\t120.00\t100.00\t100.00\t\t*"}},
        {"Media Day Analysis, TV Only Breakout",
         {"Broadcast TV\t38.89\t38.89\t43.2\t43.2\t100\t100", "Local Cable\t34.56\t34.56\t38.4\t38.4\t100\t100",
          "Satellite TV\t16.55\t16.55\t18.4\t18.4\t100\t100", blank,
          "Total\t90.00\t90.00\t100.00\t100.00\t\t*"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        const ToolRun run = RunTool({"--survey", s.path, "--report", c.title, "--base", all, "--targets", all});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QMap<QString, QStringList> pages = Pages(run.out);
        EXPECT_EQ(pages.size(), 9);
        EXPECT_EQ(pages.value("Media Exposure (Percents)"), c.percents);
    }

    // On the base r0 alone the target outweighs the base: refused, and asked again, cancelled.
    ToolRun run = RunTool({"--survey", s.path, "--report", "Media Day Analysis, TV Breakout", "--base",
                           Codes({s.lowIncome}), "--targets", all});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("The selected target has more people than the base.")) << run.err.toStdString();

    // Three media-day items: the survey is refused before the report opens.
    KTestProfile::MinutesSurvey three;
    run = RunTool({"--survey", three.path, "--report", "Media Day Analysis", "--targets", Codes({three.target})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("This Report is Only Supported on Newer Surveys")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

// The trend reports over the four-period market of their own tests (numbers worked out there):
// the item and the range come from the command line; without a range the run stops.
TEST(KelvoReport, PrintsTheTrendReports)
{
    KTestTrend::TrendMarket m;
    const QString survey = m.dir.filePath("ABC403.kelvo");
    CItemList media, demographics;
    m.survey->ItemsOfKind(11, media);
    m.survey->ItemsOfKind(0, demographics);
    const QString waaa = QString::number(media.FindCode("WAAA", -1));
    const QString male = QString::number(demographics.FindCode("MALE", -1));

    ToolRun run = RunTool({"--survey", survey, "--report", "Media Trending Report", "--media", waaa, "--periods",
                           "ABC103,ABC403"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("== Cume Persons\nABC103\t100\nABC203*\t200\nABC303*\t300\nABC403\t400\n"
                                      "== Most Often Persons\nABC103\t40\nABC203*\t60\nABC303*\t80\nABC403\t100\n"
                                      "== Cume Ratings\nABC103\t10.0\nABC203*\t20.0\nABC303*\t30.0\nABC403\t40.0\n"
                                      "== Most Often Ratings\nABC103\t4.0\nABC203*\t6.0\nABC303*\t8.0\nABC403\t10.0\n"));

    run = RunTool({"--survey", survey, "--report", "Target Trending Report", "--targets", male, "--periods",
                   "ABC203,ABC403"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("== Persons\nABC203\t500\nABC303\t500\nABC403\t500\n"
                                      "== Percent\nABC203\t50.0\nABC303\t50.0\nABC403\t50.0\n"));

    const struct
    {
        QStringList args;
        QString message;
    } refusals[] = {
        {{"--media", waaa}, "The report asks for a range: give --range FIRST-LAST or --periods FIRST,LAST"},
        {{"--media", waaa, "--periods", "ABC103,ABC203"}, "--periods: the periods offered are ABC103,ABC403"},
        {{"--periods", "ABC103,ABC403"}, "The report asks for its media: give them with --media"},
    };
    for (const auto &r : refusals) {
        run = RunTool(QStringList({"--survey", survey, "--report", "Media Trending Report"}) + r.args);
        EXPECT_EQ(run.exitCode, 1) << r.message.toStdString();
        EXPECT_TRUE(run.err.contains(r.message)) << run.err.toStdString();
    }
}

// The PD report over the fixture of its own tests (numbers worked out there): both pages; a
// medium that cannot be projected is refused.
TEST(KelvoReport, PrintsThePdReport)
{
    KTestPd::PdSurvey s;
    const QStringList args = {"--survey", s.path, "--report", "PD Report", "--targets", QString::number(s.target)};
    ToolRun run = RunTool(args + QStringList{"--media", Codes({s.waaa, s.wbbb})});
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("== Cume Ratings\n1\tWAAA-FM\t231\t25.7\t25\n2\tWBBB-AM\t131\t14.6\t14\n"
                                      "== Most Often Ratings\n1\tWAAA-FM\t300\t33.3\t33\n2\tWBBB-AM\t*\t*\t*\n"));
    run = RunTool(args + QStringList{"--media", Codes({s.waaa + 2})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("is not among the report's media")) << run.err.toStdString();
}

TEST(KelvoReport, PrintsTheReachAndFrequencyScheduleAndListsDroppedMedia)
{
    // The survey and the row of the report's own tests, with the default schedule; the cable
    // network without audience is dropped and listed on standard error.
    KTestRf::ScheduleSurvey s;
    const int cable = s.waaa + 2;
    const ToolRun run = RunTool({"--survey", s.path, "--report", "Reach and Frequency Report", "--targets",
                                 Codes({s.target}), "--media", Codes({s.waaa, cable})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList rows = Pages(run.out).value("Reach and Frequency Report");
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows[0], "WAAA-FM\t10\t100\t1,000\t20.0\t0.6\t2.0%\t3.0\t5.94\t168.45\t33.69");
    EXPECT_EQ(rows[4], "Persons Reached\t9,943\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(run.err, "Audience Too Small to Analyze:\n\tCABLE ONE\n");
}

// The Ad Campaign Planner over the survey of the report's own tests (numbers worked out there):
// it asks nothing beyond the media and the target.
TEST(KelvoReport, PrintsTheAdCampaignPlanner)
{
    KTestPlanner::PlannerSurvey s;
    const ToolRun run = RunTool({"--survey", s.path, "--report", "Ad Campaign Planner", "--targets",
                                 Codes({s.target}), "--media", Codes({s.wbbb, s.news, s.cnn, s.waaa})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PageOf(run.out, QStringLiteral("Ad Campaign Planner")),
              QStringLiteral("WAAA\t300\t30.0\t30.0\t30.0\nWBBB\t200\t20.0\t40.0\t40.0\n \t \t \t \t \n"
                             "NEWS\t500\t50.0\t50.0\t50.0\n \t \t \t \t \nCNN\t*\t*\t*\t*\n \t \t \t \t \n"
                             "Radio\t400\t40.0\t40.0\t40.0\nPrint\t500\t50.0\t50.0\t50.0\nCable\t*\t*\t*\t*\n"
                             " \t \t \t \t \nTOTAL COMBINED NET REACH %\t\t\t90.0\t90.0\n"
                             "TOTAL COMBINED NET REACH PERSONS\t900\t\t\t\nGRPs\t\t100.0\t\t\n"));
    EXPECT_EQ(run.err, "");
}

// The schedule given on the command line: WAAA-FM at 2 ads of 150 shows the row worked in the
// report's tests (the model's GRP 1.238063 at 2 ads, the reach cut down to it); DAILY NEWS takes 4 ads and keeps its cost; the cable network is dropped, so its
// entries are passed over. Each run starts without a remembered schedule.
TEST(KelvoReport, EditsTheScheduleRowsGiven)
{
    KTestRf::ScheduleSurvey s;
    const int cable = s.waaa + 2, print = s.waaa + 6;
    const QString saved = CReachFrequencyReport(s.survey.get(), s.adults, s.bases).Settings().GetPath();
    auto run = [&](const QStringList &edits) {
        QFile::remove(saved);
        return RunTool(QStringList{"--survey", s.path, "--report", "Reach and Frequency Report", "--targets",
                                   Codes({s.target}), "--media", Codes({s.waaa, print, cable})}
                       + edits);
    };
    const ToolRun plain = run({});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const QStringList before = Pages(plain.out).value("Reach and Frequency Report");
    ASSERT_GE(before.size(), 2);
    const QString printCost = before[1].split('\t').value(2);

    ToolRun edited = run({"--ads", "2,4,7", "--costs", "150,"});
    ASSERT_EQ(edited.exitCode, 0) << edited.err.toStdString();
    QStringList rows = Pages(edited.out).value("Reach and Frequency Report");
    EXPECT_EQ(rows.value(0), "WAAA-FM\t2\t150\t300\t20.0\t0.6\t1.2%\t1.0\t1.24\t242.31\t48.46");
    EXPECT_EQ(rows.value(1).split('\t').mid(0, 3), QStringList({"DAILY NEWS", "4", printCost}));
    EXPECT_FALSE(QFile::exists(saved)); // saved only with --remember

    edited = run({"--ads", ",3"});
    ASSERT_EQ(edited.exitCode, 0) << edited.err.toStdString();
    rows = Pages(edited.out).value("Reach and Frequency Report");
    EXPECT_EQ(rows.value(0), before[0]);
    EXPECT_EQ(rows.value(1).split('\t').value(1), "3");

    struct Refused
    {
        QStringList edits;
        QString message;
    };
    const Refused refused[] = {
        {{"--ads", "1,1,1,1"}, "more entries than the 3 media of --media"},
        {{"--costs", "12.5"}, "--costs: \"12.5\" is not a whole number of at most nine digits"},
        {{"--exposure", "1234567890"}, "is not a whole number of at most nine digits"},
    };
    for (const Refused &r : refused) {
        const ToolRun bad = run(r.edits);
        EXPECT_EQ(bad.exitCode, 1) << r.edits.join(' ').toStdString();
        EXPECT_TRUE(bad.err.contains(r.message)) << bad.err.toStdString();
    }
}

// Nothing the run should remember can be saved: a folder, a link to a device or a pipe stands
// where each file belongs (or a link that leads nowhere). Each save is refused and the node left
// as it was; each failure is printed once on standard error (the schedule is saved after each
// of two edits), the remembered choices as they are made, then the schedule's own
// could-not-be-read message and its failed save; the pages print all the same.
TEST(KelvoReport, SavesThatFailAreToldOnce)
{
    const QStringList names{"settings.frq", "ReachAndFrq.med", "1.tgt"};
    for (const KTest::SNodeCase &node : KTest::kRefusedNodes) {
        SCOPED_TRACE(node.name);
        KTestRf::ScheduleSurvey s;
        const QString saved = CReachFrequencyReport(s.survey.get(), s.adults, s.bases).Settings().GetPath();
        const QString folder = QFileInfo(saved).path() + QLatin1Char('/');
        QList<KTest::CNodeLook> before;
        for (const QString &name : names) {
            ASSERT_TRUE(KTest::MakeNode(folder + name, node.kind)) << name.toStdString();
            before.append(KTest::CNodeLook(folder + name));
        }
        const ToolRun run = RunTool({"--survey", s.path, "--report", "Reach and Frequency Report", "--targets",
                                     Codes({s.target}), "--media", Codes({s.waaa, s.waaa + 6}), "--ads", "2,4",
                                     "--remember"});
        for (qsizetype i = 0; i < names.size(); ++i)
            EXPECT_EQ(KTest::CNodeLook(folder + names[i]), before[i]) << names[i].toStdString();
        // The pages are printed, but what was to be remembered was not: the run failed.
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_EQ(Pages(run.out).value("Reach and Frequency Report").value(1).split('\t').value(1), "4");
        // A link that leads nowhere reads as no schedule at all.
        const QString unread = node.kind == KTest::ENode::LinkToNothing
                                   ? QString()
                                   : QStringLiteral("The saved schedule %1 could not be read.\nThe report will run "
                                                    "with the default settings\n")
                                         .arg(saved);
        EXPECT_EQ(run.err, QStringLiteral("Could not save to %1\nCould not save to %2\n%3Could not save to %4\n")
                               .arg(folder + names[1], folder + names[2], unread, saved));
    }
}

// The remembered schedules and Zarn parameters that an earlier run saved with --remember, then
// damaged: a later run with --remember and no edits prints the report as if the file were not
// there, names it once on standard error and leaves its bytes as they are. Undamaged, what was
// saved comes back (the first row's ads and cost per ad).
TEST(KelvoReport, DamagedSchedulesAreToldOnceAndKept)
{
    const auto bytesOf = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    const QString unreadable = QStringLiteral(" could not be read.\nThe report will run with the default settings\n");
    struct File
    {
        QString path;
        QString saved; // "The saved <saved> <path> could not be read."
        QString damagedRow; // the first row's first three columns with the file damaged
    };
    const auto check = [&](const QStringList &report, const QString &page, const QList<File> &files,
                           const QString &savedRow) {
        QMap<QString, QByteArray> saved;
        for (const File &file : files)
            saved.insert(file.path, bytesOf(file.path));
        for (const File &file : files) {
            std::vector<std::optional<KTest::SDamageCase>> damages{std::nullopt};
            damages.insert(damages.end(), std::begin(KTest::kDamages), std::end(KTest::kDamages));
            for (const std::optional<KTest::SDamageCase> &damage : damages) {
                SCOPED_TRACE(file.path.toStdString() + " " + (damage ? damage->name : "as saved"));
                for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
                    QFile::remove(it.key());
                    QFile out(it.key());
                    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(it.value()) == it.value().size());
                }
                if (damage) {
                    ASSERT_TRUE(KTest::DamageFile(file.path, damage->kind));
                }
                const QByteArray before = bytesOf(file.path);
                const ToolRun run = RunTool(report + QStringList{"--remember"});
                ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
                EXPECT_EQ(Head(Pages(run.out).value(page).value(0), 3), damage ? file.damagedRow : savedRow);
                const QString told = QStringLiteral("The saved ") + file.saved + QLatin1Char(' ') + file.path + unreadable;
                EXPECT_EQ(run.err, damage ? told : QString());
                EXPECT_EQ(bytesOf(file.path), before);
            }
        }
    };
    {
        KTestRf::ScheduleSurvey s;
        const QStringList report{"--survey", s.path, "--report", "Reach and Frequency Report", "--targets",
                                 Codes({s.target}), "--media", Codes({s.waaa})};
        ASSERT_EQ(RunTool(report + QStringList{"--ads", "3", "--costs", "250", "--remember"}).exitCode, 0);
        const QString settings = CReachFrequencyReport(s.survey.get(), s.adults, s.bases).Settings().GetPath();
        check(report, "Reach and Frequency Report", {{settings, "schedule", "WAAA-FM\t10\t100"}}, "WAAA-FM\t3\t250");
    }
    {
        KTestZarn::ZarnSurvey s;
        const QStringList report{"--survey", s.path, "--report", "Zarn Reach and Frequency", "--targets",
                                 Codes({s.target}), "--media", Codes({s.waaa, s.wbbb})};
        ASSERT_EQ(RunTool(report + QStringList{"--ads", "4", "--costs", "500", "--user-ratings", "5", "--remember"})
                      .exitCode,
                  0);
        const QString params = CZarnReachFrequencyReport(s.survey.get(), s.adults, s.bases).Params().GetPath();
        const QString schedule = QFileInfo(params).path() + QStringLiteral("/schedule.zarn");
        check(report, "Zarn Reach and Frequency",
              {{schedule, "schedule", "WAAA\t1\t500"}, {params, "spot rates and ratings", "WAAA\t4\t*"}},
              "WAAA\t4\t500");
    }
}

// Every file below a folder: its path under the folder, and its bytes ("<folder>" for a folder).
QMap<QString, QByteArray> FilesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(folder).relativeFilePath(path),
                     it.fileInfo().isDir() ? QByteArray("<folder>") : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                                                  : QByteArray("<unread>"));
    }
    return files;
}

// The user's earlier choices and edits, remembered as the window remembers them (a first run
// with --remember), are read by a later run but stay byte for byte as they were, with nothing
// new beside them in the documents folder or the settings: the later run holds what it would
// save in memory. It prints what the same run with --remember prints, and that one saves the
// later choices over the remembered files.
TEST(KelvoReport, WritesTheUsersFoldersOnlyWhenAskedToRemember)
{
    struct Case
    {
        const char *title;
        // The earlier choices, and the later ones (codes of ScheduleSurvey's items).
        std::function<QStringList(const KTestRf::ScheduleSurvey &)> earlier, later;
        // The files the later choices change.
        QStringList changed;
    };
    const Case cases[] = {
        {"Reach and Frequency Report",
         [](const KTestRf::ScheduleSurvey &s) {
             return QStringList{"--targets", Codes({s.target}), "--media", Codes({s.waaa, s.waaa + 6}), "--ads", "3,5"};
         },
         [](const KTestRf::ScheduleSurvey &s) {
             return QStringList{"--targets", Codes({s.male}), "--media", Codes({s.waaa}), "--ads", "7", "--costs", "250"};
         },
         {"settings.frq", "ReachAndFrq.med", "1.tgt"}},
        {"Target Profile Report", [](const KTestRf::ScheduleSurvey &s) { return QStringList{"--targets", Codes({s.target})}; },
         [](const KTestRf::ScheduleSurvey &s) { return QStringList{"--targets", Codes({s.female})}; },
         {"1.tgt"}},
        {"Media Profile Report", [](const KTestRf::ScheduleSurvey &s) { return QStringList{"--media", Codes({s.waaa})}; },
         [](const KTestRf::ScheduleSurvey &s) { return QStringList{"--media", Codes({s.waaa + 6})}; },
         {"1.med"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        KTestRf::ScheduleSurvey s;
        const QString home = s.home.path();
        const QStringList report{"--survey", s.path, "--report", c.title};
        const ToolRun first = RunTool(report + c.earlier(s) + QStringList{"--remember"});
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        const QMap<QString, QByteArray> remembered = FilesBelow(home);

        const ToolRun held = RunTool(report + c.later(s));
        ASSERT_EQ(held.exitCode, 0) << held.err.toStdString();
        EXPECT_EQ(FilesBelow(home).keys(), remembered.keys());
        EXPECT_TRUE(FilesBelow(home) == remembered);

        const ToolRun kept = RunTool(report + c.later(s) + QStringList{"--remember"});
        ASSERT_EQ(kept.exitCode, 0) << kept.err.toStdString();
        EXPECT_EQ(kept.out, held.out);
        EXPECT_EQ(kept.err, held.err);
        const QMap<QString, QByteArray> saved = FilesBelow(home);
        EXPECT_EQ(saved.keys(), remembered.keys());
        QStringList changed;
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (remembered.value(it.key()) != it.value())
                changed.append(QFileInfo(it.key()).fileName());
        }
        changed.sort();
        QStringList expected = c.changed;
        expected.sort();
        EXPECT_EQ(changed, expected);
    }
}

// The Zarn report over the builder survey of its own tests (figures worked out there): WAAA at
// 500 and rating 5; WZZZ, without target persons, has no row and its entries are passed over;
// WBBB keeps rate and rating 0. An entry the edit refuses stops the run with its message.
TEST(KelvoReport, PrintsTheZarnReportWithTheBuyingValuesGiven)
{
    KTestZarn::ZarnSurvey s;
    auto run = [&](const QStringList &more) {
        return RunTool(QStringList{"--survey", s.path, "--report", "Zarn Report", "--targets", Codes({s.target})}
                       + more);
    };
    const QString media = Codes({s.waaa, s.wzzz, s.wbbb});
    ToolRun zarn = run({"--media", media, "--costs", "500,700,", "--user-ratings", "5,1"});
    ASSERT_EQ(zarn.exitCode, 0) << zarn.err.toStdString();
    EXPECT_EQ(PageOf(zarn.out, "Total Summary Report"),
              "1\tWBBB\t150,000\t75.0\t500\t375.0\t\t150,000\t75.0\t500\t375.0\n"
              "2\tWAAA\t50,000\t25.0\t166\t41.5\t\t50,000\t25.0\t166\t41.5\n");
    const QString buying = "1\tWBBB\t150,000\t75.0\t500\t375.0\t0.00\t*\t0.00\t0.00\n"
                           "2\tWAAA\t50,000\t25.0\t166\t41.5\t500.00\t5.0\t50.00\t120.48\n";
    EXPECT_EQ(PageOf(zarn.out, "Cume Buying Report"), buying);
    EXPECT_EQ(PageOf(zarn.out, "Most Often Buying Report"), buying);

    struct Refused
    {
        QStringList edits;
        QString message;
    };
    const Refused refused[] = {
        {{"--costs", "500", "--user-ratings", "150"}, "Rating must be > 0 and <= 100"},
        {{"--costs", "500"}, "Rating must be > 0 and <= 100"}, // the edit opens without a rating
        {{"--costs", "1e999", "--user-ratings", "5"}, "All values must be > 0"},
        {{"--costs", "1,2,3,4"}, "more entries than the 3 media of --media"},
        {{"--ads", "2"}, "the report has no schedule"},
    };
    for (const Refused &r : refused) {
        const ToolRun bad = run(QStringList{"--media", media} + r.edits);
        EXPECT_EQ(bad.exitCode, 1) << r.edits.join(' ').toStdString();
        EXPECT_TRUE(bad.err.contains(r.message)) << bad.err.toStdString();
    }
}

// A saved project answers the media and target choice: its media, rates and ratings are shown,
// by the Zarn report and by the schedule over it. A name that is not listed stops the run.
TEST(KelvoReport, LoadsTheZarnProjectNamed)
{
    KTestZarn::ZarnSurvey s;
    {
        KTest::CScriptedReportHost host;
        CZarnReport report(s.survey.get(), s.adults, s.bases);
        report.SetHost(&host);
        CItemList candidates;
        report.ListProjectMedia(candidates);
        host.selections.append({true, KTestRanker::Pick(candidates, {"WAAA"})});
        host.selections.append({true, KTestRanker::Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
        ASSERT_TRUE(report.ChooseMedia());
        ASSERT_TRUE(report.ChooseTargets());
        KTestRanker::ShowPage(report, CZarnReport::CumeBuyingPage);
        host.zarnData.append(CZarnDataReply{500, 5, 0});
        report.SetCurrentRowItem(0);
        ASSERT_TRUE(report.AcceptsRowClick(0, 0, 0));
        host.prompts.append("spring");
        report.SaveProject();
    }
    const ToolRun loaded = RunTool({"--survey", s.path, "--report", "Zarn Report", "--project", "spring"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
    EXPECT_EQ(PageOf(loaded.out, "Cume Buying Report"),
              "1\tWAAA\t50,000\t25.0\t166\t41.5\t500.00\t5.0\t50.00\t120.48\n");
    const ToolRun schedule = RunTool({"--survey", s.path, "--report", "Zarn Reach and Frequency", "--project", "spring"});
    ASSERT_EQ(schedule.exitCode, 0) << schedule.err.toStdString();
    EXPECT_EQ(Pages(schedule.out).value("Zarn Reach and Frequency -- SPRING").value(0),
              "WAAA\t1\t500\t500\t25.0\t166\t41.5\t5.0\t2.3%\t2.2\t100.00\t120.48");

    const ToolRun unknown = RunTool({"--survey", s.path, "--report", "Zarn Report", "--project", "autumn"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("--project: no project autumn among SPRING")) << unknown.err.toStdString();
}

// The schedule over the Zarn report's builder survey (figures worked out in the report's test):
// WAAA's row edited to rate 500, rating 5 and its one ad (5 points, seen 2.2 times by its 2.3 %),
// WBBB's left unrated with its own 6.852 points: GRP 11.85. Every entry goes through the row's
// Zarn data edit, whose refusal stops the run.
TEST(KelvoReport, PrintsTheZarnScheduleWithTheRowValuesGiven)
{
    KTestZarn::ZarnSurvey s;
    auto run = [&](const QStringList &edits) {
        return RunTool(QStringList{"--survey", s.path, "--report", "Zarn Reach and Frequency", "--targets",
                                   Codes({s.target}), "--media", Codes({s.waaa, s.wbbb})}
                       + edits);
    };
    const ToolRun edited = run({"--ads", "1", "--costs", "500", "--user-ratings", "5"});
    ASSERT_EQ(edited.exitCode, 0) << edited.err.toStdString();
    const QStringList rows = Pages(edited.out).value("Zarn Reach and Frequency");
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows[0], "WAAA\t1\t500\t500\t25.0\t166\t41.5\t5.0\t2.3%\t2.2\t100.00\t120.48");
    EXPECT_TRUE(rows[8].startsWith("Gross Rating Points (GRP)\t11.85\t")) << rows[8].toStdString();

    struct Refused
    {
        QStringList edits;
        QString message;
    };
    const Refused refused[] = {
        {{"--costs", "500", "--user-ratings", "150"}, "Rating must be > 0 and <= 100"},
        {{"--ads", "0", "--costs", "500", "--user-ratings", "5"}, "All values must be > 0"},
        {{"--costs", "500,600,700"}, "more entries than the 2 media of --media"},
        {{"--exposure", "5"}, "--exposure: the report has no exposure index"},
    };
    for (const Refused &r : refused) {
        const ToolRun bad = run(r.edits);
        EXPECT_EQ(bad.exitCode, 1) << r.edits.join(' ').toStdString();
        EXPECT_TRUE(bad.err.contains(r.message)) << bad.err.toStdString();
    }
}

// The comparison reports over the builder survey of their own tests (numbers worked out
// there). Men (r0 1,000 and r2 2,000 persons): most often WAAA has r0, the combo BC = WBBB +
// WCCC r2; "--order 2,1" shows BC first.
TEST(KelvoReport, PrintsTheComparisonReportsInTheOrderGiven)
{
    KTestRanker::ComparisonSurvey s;
    const QString combo = QStringLiteral("BC=%1+%2").arg(s.wbbb).arg(s.wccc);
    ToolRun run = RunTool({"--survey", s.path, "--report", "Double Media Comparison Report", "--targets",
                           Codes({s.young, s.everyone}), "--media", Codes({s.waaa}), "--combo", combo, "--order", "2,1",
                           "--gender", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString definition = QStringLiteral("\t\t\t\nBC =\t\t\t\n   WBBB\t\t\t\n   WCCC\t\t\t\n\t\t\t\n");
    EXPECT_EQ(PageOf(run.out, "Media Most Often Persons"),
              "AGE 18-34\t*\t1,000\t1,000\nADULTS\t2,000\t1,000\t-1,000\n" + definition);

    // All adults: ADULTS holds BC's 4,250, WAAA's 3,000 and WBBB's 2,250 persons.
    run = RunTool({"--survey", s.path, "--report", "Multi Media Comparison Report", "--targets", Codes({s.everyone}),
                   "--media", Codes({s.waaa, s.wbbb}), "--combo", combo, "--order", "3,1,2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PageOf(run.out, "Media Cume Persons"),
              "ADULTS\t4,250\t3,000\t2,250\n\t\t\t\nBC =\t\t\t\n   WBBB\t\t\t\n   WCCC\t\t\t\n\t\t\t\n");
}

// WPPP among WAAA, WBBB and WCCC, and against WCCC alone (see the report's own test); the
// filter option is offered and changes nothing.
TEST(KelvoReport, PrintsThePositionFinders)
{
    KTestRanker::PositionSurvey s;
    const QString targets = Codes({s.young, s.everyone});
    ToolRun run = RunTool({"--survey", s.path, "--report", "Position Finder", "--targets", targets, "--media",
                           Codes({s.waaa, s.wppp, s.wbbb, s.wccc}), "--primary", Codes({s.wppp}), "--filter"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "== Position Finder\n"
                       "AGE 18-34\t50.0\t100.0\t200\t200\t3~\t1 \t1 \t1 \n"
                       "ADULTS\t25.0\t50.0\t100\t100\t4 \t3 \t1~\t1~\n");

    run = RunTool({"--survey", s.path, "--report", "Double Media Position Finder", "--targets", Codes({s.young}),
                   "--media", Codes({s.wppp, s.wccc}), "--order", "2,1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "== Position Finder\nAGE 18-34\t1~\t2 \t2 \t2 \t1~\t1 \t1 \t1 \n");
}

// Questions the command line answers wrongly, or not at all; a refused choice asked again is
// cancelled.
TEST(KelvoReport, ComparisonAndPositionErrorsExitWithOne)
{
    KTestRanker::ComparisonSurvey c;
    KTestRanker::PositionSurvey p;
    const QString young = Codes({c.young});
    const QString target = Codes({p.young});
    QStringList fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne.append(QString::number(p.waaa));
    const QString pf = QStringLiteral("Position Finder");
    const struct
    {
        QStringList args;
        const char *message;
    } cases[] = {
        {{"--survey", c.path, "--report", "Double Media Comparison Report", "--targets", young, "--media",
          Codes({c.waaa, c.wbbb, c.wccc})},
         "You must select 2 items"},
        {{"--survey", c.path, "--report", "Double Media Comparison Report", "--targets", young, "--media",
          Codes({c.waaa, c.wbbb}), "--order", "1,1"},
         "--order: not the positions 1 to 2"},
        {{"--survey", c.path, "--report", "Double Media Comparison Report", "--targets", young, "--media",
          Codes({c.waaa, c.wbbb}), "--filter"},
         "the report has no option that leaves rows out"},
        {{"--survey", c.path, "--report", "Multi Media Comparison Report", "--targets", young, "--media",
          Codes({c.waaa, c.wbbb, c.wccc}), "--order", "1,2"},
         "--order: not the positions 1 to 3"},
        {{"--survey", c.path, "--report", "Multi Media Comparison Report", "--targets", young, "--media",
          Codes({c.waaa, c.wbbb, c.wccc, c.wccc + 1, c.wccc + 2}), "--combo",
          QStringLiteral("BC=%1+%2").arg(c.wbbb).arg(c.wccc)},
         "You can only select a maximum of 5 items"},
        {{"--survey", p.path, "--report", pf, "--targets", target, "--media", Codes({p.wppp})},
         "give them with --primary"},
        {{"--survey", p.path, "--report", pf, "--targets", target, "--media", Codes({p.wppp}), "--primary",
          Codes({p.waaa})},
         "--primary: item"},
        {{"--survey", p.path, "--report", pf, "--targets", target, "--media", fiftyOne.join(','), "--primary",
          Codes({p.waaa})},
         "You must select between 1 and 50 media"},
        {{"--survey", p.path, "--report", pf, "--targets", target, "--media", Codes({p.wppp}), "--primary",
          Codes({p.wppp}), "--combo", QStringLiteral("AB=%1+%2").arg(p.waaa).arg(p.wbbb)},
         "offers no combos"},
        {{"--survey", p.path, "--report", "Double Media Position Finder", "--targets", target, "--media",
          Codes({p.wppp, p.waaa, p.wbbb})},
         "You must select 2 media"},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.args.join(' ').toStdString());
        const ToolRun run = RunTool(t.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QLatin1String(t.message))) << run.err.toStdString();
    }
}

// The Quick Profile survey (see its fixture): WAAA's cume audience r0, r1, r2 (600 persons
// of 1000), with the median figures of page 1 worked out in the model's own tests.
TEST(KelvoReport, PrintsTheMediaQuickProfile)
{
    KTestQuick::QuickSurvey s;
    const ToolRun run = RunTool({"--survey", s.path, "--report", "Media Quick Profile", "--media", Codes({s.waaa})});
    EXPECT_EQ(run.err, QString());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("== All Groups (Cume)\n"
                                      "Base Population: 1,000\n"
                                      "% In Media: 60.0%\n"
                                      "Media Persons: 600\n"
                                      "== Audience Profile (Cume)\n"
                                      "Total Income:\t$12,750,000.0\n"
                                      "Median Income:\t$21,666.0\n"
                                      "Median Age:\t47.7\n"
                                      "Home Owners:\t66.7%\n"
                                      "Median Home Value:\t$83,332.7\n"
                                      "Median Miles Past Week:\t20.0\n"
                                      "== Age Analysis (Cume)\n"
                                      "18-34\t16.7\n35-54\t50.0\n55+\t33.3\n"
                                      "== Gender Profile (Cume)\n"
                                      "MALE\t50.0\nFEMALE\t50.0\n"
                                      "== Ethnicity Profile (Cume)\n"
                                      "WHITE\t16.7\nBLACK\t50.0\nHISPANIC\t33.3\nASIAN\t*\nOTHER\t*\n"
                                      "== Annual Income (Cume)\n"
                                      "< 15K\t16.7\n15K-25K\t50.0\n25K-35K\t33.3\n"
                                      "== Education Profile (Cume)\n"
                                      "H.S. OR LESS\t16.7\nH.S. GRADUATE\t50.0\nSOME COLLEGE\t33.3\n"
                                      "COLLEGE DEGREE\t*\nADVANCED DEGREE\t*\n"));
}

// MALE as the target: r0 (100 persons) and r2 (200) of 1000, 30.0 %. Under the mean:
//   income  r0 < 15K (midpoint 7,500), r2 25K-35K (30,000): 750,000 + 6,000,000 = 6,750,000,
//           mean 6,750,000 / 300 = 22,500
//   age     r0 18-34 (26), r2 55+ (80): (2,600 + 16,000) / 300 = 62.0
//   owners  r0 only: 100 / 300 = 33.3 %
//   home    r0 the first value (25,000), r2 the third (150,000): 32,500,000 / 300 = 108,333.3
//   miles   r0 10, r2 none (0 is left out): 10.0
// The groups: 100 and 200 of 300 in the entries of r0 and r2.
TEST(KelvoReport, PrintsTheTargetQuickProfileUnderTheMean)
{
    KTestQuick::QuickSurvey s;
    const ToolRun run =
        RunTool({"--survey", s.path, "--report", "target quick profile", "--targets", Codes({s.male}), "--mean"});
    EXPECT_EQ(run.err, QString());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("== All Groups\n"
                                      "Base Population: 1,000\n"
                                      "% In Target: 30.0%\n"
                                      "Target Persons: 300\n"
                                      "== Target Profile\n"
                                      "Total Income:\t$6,750,000.0\n"
                                      "Mean Income:\t$22,500.0\n"
                                      "Mean Age:\t62.0\n"
                                      "Home Owners:\t33.3%\n"
                                      "Mean Home Value:\t$108,333.3\n"
                                      "Mean Miles Past Week:\t10.0\n"
                                      "== Age Analysis\n"
                                      "18-34\t33.3\n35-54\t*\n55+\t66.7\n"
                                      "== Gender Profile\n"
                                      "MALE\t100.0\nFEMALE\t*\n"
                                      "== Ethnicity Profile\n"
                                      "WHITE\t33.3\nBLACK\t*\nHISPANIC\t66.7\nASIAN\t*\nOTHER\t*\n"
                                      "== Annual Income\n"
                                      "< 15K\t33.3\n15K-25K\t*\n25K-35K\t66.7\n"
                                      "== Education Profile\n"
                                      "H.S. OR LESS\t33.3\nH.S. GRADUATE\t*\nSOME COLLEGE\t66.7\n"
                                      "COLLEGE DEGREE\t*\nADVANCED DEGREE\t*\n"));
}

// The switches of the media profile, seen in page 0's information lines (and page 1's total
// income where the mix-in changes it), and the choices the tool refuses.
//   most often   WAAA is r0's most-often station: 100 persons, 10.0 %
//   men          base r0, r2 (300); WAAA reaches both: 100.0 %
//   combo        WAAA + NEWS reaches everyone: 1,000, 100.0 %
//   mix-in       the outside set gives WAAA 500 of its 600 listeners: 50.0 %, total income
//                500 x the mean income 21,250 = 10,625,000; NEWS is print: nothing changes
//                (r2 and r3, 600 persons)
TEST(KelvoReport, QuickProfileSwitchesAndRefusals)
{
    KTestQuick::QuickSurvey s({1, 7, 4, true});
    const QStringList media = {"--survey", s.path, "--report", "Media Quick Profile"};
    const struct
    {
        QStringList args;
        QStringList lines;
        QString totalIncome;
    } runs[] = {
        {{"--media", Codes({s.waaa}), "--most-often"}, {"Base Population: 1,000", "% In Media: 10.0%",
                                                        "Media Persons: 100"}, ""},
        {{"--media", Codes({s.waaa}), "--gender", "1"}, {"Base Population: 300", "% In Media: 100.0%",
                                                         "Media Persons: 300"}, ""},
        {{"--combo", QStringLiteral("PAIR=%1+%2").arg(s.waaa).arg(s.news)},
         {"Base Population: 1,000", "% In Media: 100.0%", "Media Persons: 1,000"}, ""},
        {{"--media", Codes({s.waaa}), "--mixin"}, {"Base Population: 1,000", "% In Media: 50.0%",
                                                   "Media Persons: 500"}, "$10,625,000.0"},
        {{"--media", Codes({s.news}), "--mixin"}, {"Base Population: 1,000", "% In Media: 60.0%",
                                                   "Media Persons: 600"}, ""},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        const ToolRun run = RunTool(media + r.args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QMap<QString, QStringList> pages = Pages(run.out);
        const QString first = r.args.contains("--most-often") ? "All Groups (Most Often)" : "All Groups (Cume)";
        EXPECT_EQ(pages.value(first), r.lines);
        if (!r.totalIncome.isEmpty()) {
            EXPECT_EQ(pages.value("Audience Profile (Cume)").value(0), "Total Income:\t" + r.totalIncome);
        }
    }

    const QStringList target = {"--survey", s.path, "--report", "Target Quick Profile"};
    const struct
    {
        QStringList args;
        const char *message;
    } errors[] = {
        {media + QStringList{"--media", Codes({s.waaa, s.news})}, "The report takes one item of its media"},
        {media + QStringList{"--media", Codes({s.waaa}), "--combo", QStringLiteral("C=%1").arg(s.news)},
         "one item"},
        {media + QStringList{"--targets", Codes({s.male})}, "give them with --media"},
        {target + QStringList{"--targets", Codes({s.male}), "--combo", QStringLiteral("C=%1").arg(s.news)},
         "offers no combos"},
        {target + QStringList{"--targets", Codes({s.female}), "--gender", "1"}, "0 population"},
        {{"--survey", s.path, "--report", "Ranker Report", "--targets", Codes({s.male}), "--media",
          Codes({s.waaa}), "--mean"},
         "options of the Quick Profiles"},
    };
    for (const auto &e : errors) {
        SCOPED_TRACE(e.args.join(' ').toStdString());
        const ToolRun run = RunTool(e.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.contains(QLatin1String(e.message))) << run.err.toStdString();
    }
}

// The cross-tabulation reports over the survey of their own tests (numbers worked out there):
// primary P against T and P; P and Q, Q first, with the Difference hidden (its cells still
// print); T, P and Q shown in the order Q, T, P.
TEST(KelvoReport, PrintsTheCrossTargetReports)
{
    KTestCross::CrossSurvey s;
    ToolRun run = RunTool({"--survey", s.path, "--report", "Quadrell Reports", "--targets", Codes({s.t, s.p}),
                           "--primary", Codes({s.p})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "== Cross Target Statistical\n"
                       "T\t1\t200\t100\t50.0\t25.0\t125\n"
                       "P\t2\t400\t400\t100.0\t100.0\t250\n"
                       "== Cross Target Horizontal Percent\n"
                       "T\t1\t200\t100\t50.0\t50.0\n"
                       "P\t2\t400\t400\t100.0\t100.0\n"
                       "== Cross Target Vertical Percent\n"
                       "T\t1\t200\t100\t25.0\t25.0\n"
                       "P\t2\t400\t400\t100.0\t100.0\n"
                       "== Cross Target Target Index\n"
                       "T\t1\t200\t100\t125\t125\n"
                       "P\t2\t400\t400\t250\t250\n");

    run = RunTool({"--survey", s.path, "--report", "Double Target Quadrell Reports", "--targets", Codes({s.t}),
                   "--primary", Codes({s.p, s.q}), "--order", "2,1", "--hide-column"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "== Double Target Report -- Persons\nT\t50\t100\t50\n\t\t\t\n"
                       "== Double Target Report -- Horizontal Percent\nT\t25.0\t50.0\t25.0\n\t\t\t\n"
                       "== Double Target Report -- Vertical Percent\nT\t50.0\t25.0\t-25.0\n\t\t\t\n"
                       "== Double Target Report -- Target Index\nT\t250\t125\t-125\n\t\t\t\n");

    run = RunTool({"--survey", s.path, "--report", "Multi Target Report", "--targets", Codes({s.t}), "--primary",
                   Codes({s.t, s.p, s.q}), "--order", "3,1,2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "== Multi Target Report -- Persons\nT\t50\t200\t100\n\t\t\t\n"
                       "== Multi Target Report -- Horizontal Percent\nT\t25.0\t100.0\t50.0\n\t\t\t\n"
                       "== Multi Target Report -- Vertical Percent\nT\t50.0\t100.0\t25.0\n\t\t\t\n"
                       "== Multi Target Report -- Target Index\nT\t250\t500\t125\n\t\t\t\n");

    const struct
    {
        QStringList args;
        const char *message;
    } refusals[] = {
        {{"--report", "Quadrell Reports", "--targets", Codes({s.t})},
         "The report asks for its primary items: give them with --primary"},
        {{"--report", "Quadrell Reports", "--targets", Codes({s.t}), "--primary", "9999"},
         "--primary: item 9999 is not among the items offered"},
        {{"--report", "Quadrell Reports", "--targets", Codes({s.t}), "--primary", Codes({s.p}), "--hide-column"},
         "--hide-column: the report has no option that hides a column"},
        {{"--report", "Double Target Quadrell Reports", "--targets", Codes({s.t}), "--primary", Codes({s.p})},
         "You must select 2 items"},
        {{"--report", "Multi Target Report", "--targets", Codes({s.t}), "--primary",
          Codes({s.t, s.p, s.q, s.t, s.p, s.q})},
         "You can only select a maximum of 5 items"},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        run = RunTool(QStringList({"--survey", s.path}) + r.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(r.message))) << run.err.toStdString();
    }
}

// The net reach reports over the listing's survey, with the run's combo C = X + Y (numbers
// worked out in the listing's and the reports' tests): the Combo Builder of A, B and C, then
// (one --group) D and C; the re-orderable report with A, B and C numbered 3, 1, 2; Duplicate
// Reach of A and B. A bad order, a group the report does not ask for and a pair that is not
// two items stop the run.
TEST(KelvoReport, PrintsTheNetReachReports)
{
    KTestNetReach::NetReachSurvey s;
    const QStringList common = {"--survey", s.path, "--targets", Codes({s.target}), "--media", Codes({s.a, s.bb}),
                                "--combo", QStringLiteral("C=%1+%2").arg(s.x).arg(s.y)};
    const QString definitions = QStringLiteral("C =\t\t\t\n   X\t\t\t\n   Y\t\t\t\n\t\t\t\n");

    const ToolRun combo = RunTool(common + QStringList{"--report", "Combo Builder -- Net Media Reach Report",
                                                       "--group", Codes({s.d}) + QStringLiteral("/C")});
    ASSERT_EQ(combo.exitCode, 0) << combo.err.toStdString();
    EXPECT_EQ(PageOf(combo.out, QStringLiteral("Total Combined Net Reach Cume Ratings")),
              QStringLiteral("  A\t200\t26.7\t26.7\n  B\t250\t33.3\t33.3\n   C\t350\t46.7\t46.7\n"
                             "TOTAL COMBINED NET REACH 1\t550\t73.3\t73.3\n\t\t\t\n"
                             "  D\t300\t40.0\t40.0\n   C\t350\t46.7\t46.7\n"
                             "TOTAL COMBINED NET REACH 2\t650\t86.7\t86.7\n\t\t\t\n")
                  + definitions);

    const ToolRun reordered =
        RunTool(common + QStringList{"--report", "Re-Orderable Combo Builder", "--order", "2,3,1"});
    ASSERT_EQ(reordered.exitCode, 0) << reordered.err.toStdString();
    EXPECT_EQ(PageOf(reordered.out, QStringLiteral("Total Combined Net Reach Cume Ratings")),
              QStringLiteral("  B\t250\t33.3\t33.3\n   C\t350\t46.7\t46.7\n  A\t200\t26.7\t26.7\n"
                             "TOTAL COMBINED NET REACH 1\t550\t73.3\t73.3\n\t\t\t\n")
                  + definitions);

    const ToolRun pair = RunTool({"--survey", s.path, "--targets", Codes({s.target}), "--media",
                                  Codes({s.a, s.bb}), "--report", "Duplicate Reach Report"});
    ASSERT_EQ(pair.exitCode, 0) << pair.err.toStdString();
    EXPECT_TRUE(pair.out.contains(QStringLiteral("28.6"))) << pair.out.toStdString();
    EXPECT_TRUE(pair.out.contains(QStringLiteral("42.9")));

    const struct
    {
        QStringList args;
        const char *message;
    } cases[] = {
        {common + QStringList{"--report", "Re-Orderable Combo Builder", "--order", "1,1,2"}, "--order: not the positions"},
        {common + QStringList{"--report", "Re-Orderable Combo Builder", "--group", Codes({s.d})}, "no further group"},
        {common + QStringList{"--report", "Combo Builder -- Net Media Reach Report", "--group", "/E"},
         "no --combo is named"},
        {{"--survey", s.path, "--targets", Codes({s.target}), "--media", Codes({s.a}), "--report",
          "Duplicate Reach Report"},
         "You must select 2 items"},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.args.join(' ').toStdString());
        const ToolRun run = RunTool(t.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(t.message))) << run.err.toStdString();
    }
}

// The median and mean reports over the survey of their own tests (numbers worked out there):
// the row T with primary P, the mean page, then the median page.
TEST(KelvoReport, PrintsTheMedianAndMeanReports)
{
    KTestMedian::MedianSurvey s(KTestMedian::FourRespondents());
    const struct
    {
        const char *title;
        const char *mean;
        const char *median;
    } reports[] = {
        {"Quadrell Income Report", "T\t2\t400\t6,750,000\t16,875\t16,875", "T\t2\t400\t6,750,000\t18,333\t18,333"},
        {"Quadrell Home Value Report", "T\t2\t400\t25,000,000\t62,500\t62,500",
         "T\t2\t400\t25,000,000\t66,666\t66,666"},
        {"Quadrell Age Report", "T\t2\t60.0\t400\t42.1\t42.1", "T\t2\t60.0\t400\t31.0\t31.0"},
        {"Quadrell Miles Driven Report", "T\t2\t400\t10,000\t25\t25", "T\t2\t400\t10,000\t30\t30"},
    };
    for (const auto &r : reports) {
        SCOPED_TRACE(r.title);
        const ToolRun run = RunTool({"--survey", s.path, "--report", r.title, "--targets", Codes({s.t}), "--primary",
                                     Codes({s.p})});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("== Composition Reports -- Avg (Mean)\n") + r.mean +
                               QStringLiteral("\n== Composition Reports -- Median\n") + r.median + QLatin1Char('\n'));
    }

    // Without a primary the run stops; so does the home value report on a survey whose home
    // value items do not fit its brackets.
    KTestMedian::MedianSurvey sixHomeValues(KTestMedian::FourRespondents(), 6);
    const struct
    {
        QString path;
        QStringList args;
        const char *message;
    } refusals[] = {
        {s.path, {"--report", "Quadrell Age Report", "--targets", Codes({s.t})}, "give them with --primary"},
        {sixHomeValues.path,
         {"--report", "Quadrell Home Value Report", "--targets", Codes({s.t}), "--primary", Codes({s.p})},
         "Wrong # of Home Value Groups"},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        const ToolRun run = RunTool(QStringList({"--survey", r.path}) + r.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(r.message))) << run.err.toStdString();
    }
}

// The zip code report and both mappers over the zip survey of their own tests (numbers worked
// out there). The mappers print the rows they map; their files stay in the temporary folder
// and nothing opens them.
TEST(KelvoReport, PrintsTheZipCodeReportAndTheMappers)
{
    KTestZip::ZipSurvey s;
    KTest::CScopedTempFolder temp;
    const QString rows = QStringLiteral("49301\t2\t1\t50.0%\t300\t100\t33.3%\n"
                                        "49302\t1\t1\t100.0%\t300\t300\t100.0%\n"
                                        "49303\t1\t*\t0.0%\t50\t*\t0.0%\n");
    ToolRun run = RunTool({"--survey", s.path, "--report", "Quadrell Zip Code Report", "--primary", Codes({s.t})});
    EXPECT_EQ(run.err, QString());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "== Quadrell Zip Code Report\n" + rows);
    EXPECT_TRUE(temp.Files().isEmpty());

    run = RunTool({"--survey", s.path, "--report", "Target Zip Code Mapper", "--targets", Codes({s.t})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "== Quadrell Zip Code Report\n" + rows);
    EXPECT_TRUE(run.err.startsWith("Nothing opened the map data file\n" + temp.path())) << run.err.toStdString();
    // The first page is computed once, as in the window: one data file and one script, both
    // named.
    EXPECT_EQ(run.err.count("Nothing opened the map data file"), 1) << run.err.toStdString();
    EXPECT_EQ(temp.Files().size(), 2) << temp.Files().join(' ').toStdString();
    for (const QString &file : temp.Files())
        EXPECT_TRUE(run.err.contains(temp.path() + QLatin1Char('/') + file)) << file.toStdString();

    // WAAA and T: r2 alone.
    run = RunTool({"--survey", s.path, "--report", "Media Zip Code Mapper", "--media", Codes({s.waaa}), "--targets",
                   Codes({s.t}), "--gender", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PageOf(run.out, "Quadrell Zip Code Report"), "49301\t2\t*\t0.0%\t300\t*\t0.0%\n"
                                                           "49302\t1\t1\t100.0%\t300\t300\t100.0%\n"
                                                           "49303\t1\t*\t0.0%\t50\t*\t0.0%\n");
    run = RunTool({"--survey", s.path, "--report", "Media Zip Code Mapper", "--combo", "FIRST=" + Codes({s.wbbb}),
                   "--targets", Codes({s.t})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("49301\t2\t1\t50.0%\t300\t100\t33.3%\n")) << run.out.toStdString();

    // Two combos, or a medium and a combo, are refused, as the selection, which takes one item
    // or one combo here, does not let them be chosen together.
    run = RunTool({"--survey", s.path, "--report", "Media Zip Code Mapper", "--combo", "FIRST=" + Codes({s.wbbb}),
                   "--combo", "SECOND=" + Codes({s.waaa}), "--targets", Codes({s.t})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("The report takes one item of its media")) << run.err.toStdString();
    run = RunTool({"--survey", s.path, "--report", "Media Zip Code Mapper", "--media", Codes({s.waaa}), "--combo",
                   "FIRST=" + Codes({s.wbbb}), "--targets", Codes({s.t})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("The report takes one item of its media")) << run.err.toStdString();

    // A question without its answer stops the run.
    run = RunTool({"--survey", s.path, "--report", "Target Zip Code Mapper"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("give them with --targets")) << run.err.toStdString();
}

// A mapper run that fails once the map is computed (an option the report has no use for, a
// combo it does not offer, a group it does not ask for) leaves nothing in the temporary folder
// and names no file there.
TEST(KelvoReport, AMapperRunThatFailsLeavesNoFiles)
{
    KTestZip::ZipSurvey s;
    const QStringList target{"--report", "Target Zip Code Mapper", "--targets", Codes({s.t})};
    const QStringList media{"--report", "Media Zip Code Mapper", "--media", Codes({s.waaa}), "--targets", Codes({s.t})};
    const struct
    {
        QStringList args;
        const char *message;
    } failures[] = {
        {target + QStringList{"--user-ratings", "5"}, "--user-ratings: the report has no user ratings"},
        {media + QStringList{"--ads", "3"}, "the report has no schedule row to edit"},
        {target + QStringList{"--combo", "FIRST=" + Codes({s.wbbb})}, "The report's media choice offers no combos"},
        {media + QStringList{"--group", Codes({s.wbbb})}, "--group: the report asks for no further group of media"},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.args.join(' ').toStdString());
        KTest::CScopedTempFolder temp;
        const ToolRun run = RunTool(QStringList{"--survey", s.path} + failure.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(failure.message))) << run.err.toStdString();
        EXPECT_EQ(temp.Files(), QStringList());
        EXPECT_FALSE(run.err.contains(temp.path())) << run.err.toStdString();
    }
}

// A mapper run on a temporary folder with room for one file: the data file is written, the
// script is not, and the run exits 1 with a message naming the script and the system's reason;
// with no room at all the data file is the one named. Neither leaves a file behind.
TEST(KelvoReport, AMapperRunThatCannotWriteItsFilesExitsWithOne)
{
    KTestZip::ZipSurvey s;
    const struct
    {
        long long room;
        const char *file;
        QString after;
    } cases[] = {
        {4096, ".vbs", "\n\n" + KTest::kTempFolderAdvice + "\n"},
        {0, ".csv", "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir base;
        const QString folder = base.path() + "/disk";
        ASSERT_TRUE(QDir().mkpath(folder));
        KTest::CFullDisk disk(folder);
        if (!disk.IsMounted() || !disk.Fill(c.room))
            GTEST_SKIP() << "no tmpfs to fill: " << disk.SkipReason().toStdString();
        KTest::CScopedTempFolder temp(folder);
        const ToolRun run = RunTool({"--survey", s.path, "--report", "Media Zip Code Mapper", "--media",
                                     Codes({s.waaa}), "--targets", Codes({s.t})});
        EXPECT_EQ(run.exitCode, 1);
        const QRegularExpression expected("^Could not save to " + QRegularExpression::escape(folder)
                                          + "/kelvo[A-Za-z0-9]{6}" + QRegularExpression::escape(c.file)
                                          + QRegularExpression::escape(": No space left on device" + c.after) + "$");
        EXPECT_TRUE(expected.match(run.err).hasMatch()) << run.err.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
    }
}

// A run that is to remember its choices where they cannot be saved: a file where the documents
// folder's Kelvo folder belongs, a file size limit (its signal left to kill, as a shell leaves
// it), a full disk. The pages are printed as without --remember, each failure is told once,
// naming the file or folder and the system's reason, what was remembered before stays byte for
// byte as it was, and the exit status says that the run did not do all it was asked to.
TEST(KelvoReport, ARememberingRunThatCannotSaveExitsWithOne)
{
    enum class EWay { FileForFolder, SizeLimit, FullDisk };
    const struct
    {
        const char *name;
        EWay way;
    } cases[] = {
        {"a file where the Kelvo folder belongs", EWay::FileForFolder},
        {"a file size limit", EWay::SizeLimit},
        {"a full disk", EWay::FullDisk},
    };
    const QString cannotWrite = QStringLiteral(
        "\n\nCould not write to your 'My Documents' folder.  Please contact your system administrator.  This error "
        "can occur if this folder is write protected.  The program will continue to operate, but your selections "
        "will NOT be saved.\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KTestRf::ScheduleSurvey s;
        // The tool's home folder (a disk to fill for the full disk); the survey stays outside it.
        const QString home = s.home.path() + "/full";
        ASSERT_TRUE(QDir().mkpath(home));
        std::optional<KTest::CFullDisk> disk;
        if (c.way == EWay::FullDisk)
            disk.emplace(home);
        ASSERT_TRUE(QDir(home).mkpath(".config"));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
        const QStringList report{"--survey", s.path, "--report", "Reach and Frequency Report"};
        const QStringList later{"--targets", Codes({s.male}), "--media", Codes({s.waaa}), "--ads", "7", "--costs", "250"};
        QString folder;
        if (c.way == EWay::FileForFolder) {
            ASSERT_TRUE(QDir(home).mkpath("Documents"));
            QFile file(home + "/Documents/Kelvo");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a folder\n") == 13);
        } else {
            const ToolRun first = RunTool(report + QStringList{"--targets", Codes({s.target}), "--media",
                                                               Codes({s.waaa, s.waaa + 6}), "--ads", "3,5", "--remember"});
            ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
            folder = QFileInfo(CReachFrequencyReport(s.survey.get(), s.adults, s.bases).Settings().GetPath()).path();
        }
        const QMap<QString, QByteArray> before = FilesBelow(home);
        const ToolRun held = RunTool(report + later);
        ASSERT_EQ(held.exitCode, 0) << held.err.toStdString();
        ASSERT_FALSE(held.out.isEmpty());

        QString expected;
        std::function<void()> inChild;
        if (c.way == EWay::FileForFolder) {
            expected = "Could not create " + home + "/Documents/Kelvo: " + qt_error_string(EEXIST) + "\n";
        } else {
            QString reason;
            if (c.way == EWay::SizeLimit) {
                inChild = [] {
                    std::signal(SIGXFSZ, SIG_DFL);
                    rlimit limit{};
                    ::getrlimit(RLIMIT_FSIZE, &limit);
                    limit.rlim_cur = 0;
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                };
                reason = qt_error_string(EFBIG);
            } else {
                if (!disk->IsMounted() || !disk->Fill())
                    GTEST_SKIP() << "no tmpfs to fill: " << disk->SkipReason().toStdString();
                reason = disk->FailureReason();
            }
            const auto couldNotSave = [&](const char *name) {
                return "Could not save to " + folder + "/" + name + ": " + reason;
            };
            expected = couldNotSave("ReachAndFrq.med") + cannotWrite + couldNotSave("1.tgt") + cannotWrite
                       + couldNotSave("settings.frq") + "\n";
        }
        const ToolRun run = RunTool(report + later + QStringList{"--remember"}, inChild);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, held.out);
        EXPECT_EQ(run.err, expected);
        QMap<QString, QByteArray> after = FilesBelow(home);
        after.remove("filler");
        EXPECT_TRUE(after == before) << QStringList(after.keys()).join(' ').toStdString();
    }
}

// The buying-power rankers over the builder survey of their own tests (the numbers are worked
// out there): CAT1 over WAAA, WBBB and WCCC; with --filter WCCC, which has no spender, is left
// out. The mix-in takes the data set beside the survey and refuses a survey without one.
TEST(KelvoReport, PrintsTheBuyingPowerRankers)
{
    KTestBuyingPower::BuyingPowerSurvey s({{"WAAA", 5}, {"WBBB", 6}, {"WCCC", 2}});
    const QStringList args = {"--survey", s.path, "--targets", Codes({s.cat1}), "--media",
                              Codes({s.waaa, s.wbbb, s.wccc})};
    ToolRun run = RunTool(QStringList({"--report", "Annual Consumer Buying Power Ranker Report"}) + args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PageOf(run.out, "Total Expenditures -- Cume Rating $'s"),
              "WAAA\t2\t200\t150,000\t150,000\nWBBB\t1\t100\t100,000\t100,000\nWCCC\t*\t*\t*\t*\n");
    EXPECT_EQ(PageOf(run.out, "Average $'s Expenditure -- Cume Rating"),
              "WBBB\t1\t100\t85\t1,000\t1,000\nWAAA\t2\t200\t64\t750\t750\nWCCC\t*\t*\t*\t*\t*\n");
    EXPECT_TRUE(run.out.contains("== Average $'s Expenditure -- Most Often Rating\n"));

    run = RunTool(QStringList({"--report", "Annual Consumer Buying Power Ranker Report", "--filter"}) + args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PageOf(run.out, "Total Expenditures -- Cume Rating $'s"),
              "WAAA\t2\t200\t150,000\t150,000\nWBBB\t1\t100\t100,000\t100,000\n \t \t \t \t \n");

    run = RunTool(QStringList({"--report", "Annual Consumer Buying Power Arbitron Ranker Report", "--filter"}) + args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(PageOf(run.out, "Total Expenditures -- Cume Rating $'s").startsWith("WAAA\t2\t300\t225,000\t225,000\n"))
        << run.out.toStdString();

    KTestBuyingPower::BuyingPowerSurvey unrated;
    run = RunTool({"--survey", unrated.path, "--report", "Annual Consumer Buying Power Arbitron Ranker Report",
                   "--targets", Codes({unrated.cat1}), "--media", Codes({unrated.waaa})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("needs an outside ratings")) << run.err.toStdString();
}

// The expenditure reports over the same survey: WAAA over CAT1 and CAT2, and the mix-in whose
// WAAA line for CAT1 goes (worked out in the reports' own tests). One medium only.
TEST(KelvoReport, PrintsTheBuyingPowerExpenditureReports)
{
    KTestBuyingPower::BuyingPowerSurvey s({{"WAAA", 5}});
    const QStringList args = {"--survey", s.path, "--targets", Codes({s.cat1, s.cat2}), "--media", Codes({s.waaa})};
    ToolRun run = RunTool(QStringList({"--report", "Annual Consumer Buying Power Report"}) + args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PageOf(run.out, "Cume $ Report"), "CAT1\t3\t300\t200\t150,000\t750\t64\n"
                                                 "CAT2\t3\t400\t100\t20,000\t200\t88\n"
                                                 " \t \t \t \t \t \t \n"
                                                 "TOTAL EXPENDITURES\t\t\t\t170,000\t\t\n"
                                                 "AVERAGE EXPENDITURES\t\t\t\t\t475\t\n");
    EXPECT_TRUE(run.out.contains("== Most Often $ Report\n"));

    run = RunTool(QStringList({"--report", "Annual Consumer Buying Power Arbitron Report"}) + args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(PageOf(run.out, "Cume $ Report").startsWith("CAT2\t3\t400\t250\t50,000\t200\t88\n"))
        << run.out.toStdString();

    run = RunTool({"--survey", s.path, "--report", "Annual Consumer Buying Power Report", "--targets",
                   Codes({s.cat1}), "--media", Codes({s.waaa, s.wbbb})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("takes one item")) << run.err.toStdString();
}

// The Quadrell over MALE (its primary, from --primary) and the Multimarket over the survey's
// local markets, which it takes without --media (numbers worked out in the reports' tests).
// Without --primary, or on a survey without markets, the run stops with the reason.
TEST(KelvoReport, PrintsTheBuyingPowerQuadrellAndMultimarket)
{
    KTestBuyingPower::BuyingPowerSurvey s;
    ToolRun run = RunTool({"--survey", s.path, "--report", "Annual Consumer Buying Power Quadrell Report", "--targets",
                           Codes({s.cat1, s.cat2}), "--primary", Codes({s.male})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "== Annual Consumer Buying Power Quadrell Report\n"
                       "CAT1\t3\t50,000\t500\n"
                       "CAT2\t3\t60,000\t300\n"
                       " \t \t \t \n"
                       "TOTAL EXPENDITURES\t\t110,000\t\n"
                       "AVERAGE EXPENDITURES\t\t\t400\n");

    KTestRanker::LoadedSurvey national;
    KTest::CSurveyBuilder b;
    b.AddItem(0, "MALE");
    const int north = b.AddItem(10, "NORTH");
    const int south = b.AddItem(10, "SOUTH");
    const int cat1 = b.AddItem(15, "CAT1", 4);
    for (int r = 0; r < 2; ++r) {
        b.AddRespondent();
        b.SetMarket(r, r == 0 ? "001" : "002");
        b.SetValue(r, r == 0 ? north : south, 1);
        b.SetValue(r, cat1, 100 * (r + 1));
    }
    national.Load(b);
    run = RunTool({"--survey", national.path, "--report", "Aggregated Multimarket Report", "--targets", Codes({cat1})});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Its one page keeps the title the Quadrell gave it.
    EXPECT_EQ(run.out, "== Annual Consumer Buying Power Quadrell Report\n"
                       "NORTH\t1\t10,000\t100\n"
                       "SOUTH\t1\t20,000\t200\n"
                       "\t\t\t\n"
                       "TOTALS\t \t30,000\t150\n");

    const struct
    {
        QStringList args;
        const char *message;
    } refusals[] = {
        {{"--survey", s.path, "--report", "Annual Consumer Buying Power Quadrell Report", "--targets",
          Codes({s.cat1})},
         "give them with --primary"},
        {{"--survey", s.path, "--report", "Aggregated Multimarket Report", "--targets", Codes({s.cat1})},
         "ERROR: Missing Local Markets from the National Report"},
        {{"--survey", national.path, "--report", "Aggregated Multimarket Report"}, "give them with --targets"},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.message);
        run = RunTool(r.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(r.message))) << run.err.toStdString();
    }
}

// A survey without buying-power items is refused before any question, as the launcher does.
TEST(KelvoReport, BuyingPowerReportsRefuseASurveyWithoutBuyingPowerData)
{
    KTestRanker::RankerSurvey s;
    const ToolRun run = RunTool({"--survey", s.path, "--report", "Annual Consumer Buying Power Ranker Report",
                                 "--targets", "1", "--media", Codes({s.waaa})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "This report doesn't have the necessary data to run.\n");
}

// The calculator over WAAA and CAT1 (the figures worked in the calculator's tests): --percents
// answers the settings after the category choice and again on the Customization page, which
// shows the list; without it the settings are cancelled and only the ranker's figures show.
// The planner and combo variants over CAT1's 300 spending persons: WAAA reaches r0 and r1
// (200, 66.7), WBBB r1 (100, 33.3), together 200.
TEST(KelvoReport, PrintsTheAdBudgetCalculatorAndTheBuyingPowerVariants)
{
    KTestBuyingPower::BuyingPowerSurvey s;
    const QStringList calculator = {"--survey", s.path, "--report", "Annual Ad Budget Calculator", "--targets",
                                    Codes({s.cat1}), "--media", Codes({s.waaa})};
    const auto lines = [](const QStringList &texts) {
        QString out;
        for (int k = 0; k < texts.size(); ++k)
            out += QStringLiteral("\t\n") + QLatin1String(CalculatorRowLabels[k].label) + QLatin1Char('\t') + texts[k]
                + QLatin1Char('\n');
        return out;
    };
    ToolRun run = RunTool(calculator + QStringList{"--percents", "40,2,10"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString budget = lines({"$750", "40.0%", "$300", "200", "2.0%", "4", "$1,200", "10.0%", "$120"});
    EXPECT_EQ(run.out, QStringLiteral("== Annual Ad Budget Calculator Report\n") + budget
                           + QStringLiteral("== Annual Ad Budget Calculator Customization\n") + budget);
    run = RunTool(calculator);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PageOf(run.out, QStringLiteral("Annual Ad Budget Calculator Report")),
              lines({"$750", "*%", "$*", "200", "*%", "*", "$*", "*%", "$*"}));
    for (const char *percents : {"40,2", "40,2,inf"}) {
        run = RunTool(calculator + QStringList{"--percents", QLatin1String(percents)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, QStringLiteral("--percents: \"%1\" is not three numbers M,C,A\n").arg(percents));
    }

    const QStringList variants = {"--survey", s.path, "--targets", Codes({s.cat1}), "--media", Codes({s.waaa, s.wbbb})};
    run = RunTool(variants + QStringList{"--report", "Buying Power Ad Campaign Planner"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PageOf(run.out, QStringLiteral("Ad Campaign Planner")),
              QStringLiteral("WAAA\t200\t66.7\t66.7\t66.7\nWBBB\t100\t33.3\t66.7\t66.7\n \t \t \t \t \n"
                             "Radio\t200\t66.7\t66.7\t66.7\n \t \t \t \t \n"
                             "TOTAL COMBINED NET REACH %\t\t\t66.7\t66.7\n"
                             "TOTAL COMBINED NET REACH PERSONS\t200\t\t\t\nGRPs\t\t100.0\t\t\n"));
    const struct
    {
        const char *title;
        QStringList extra;
        const char *rows;
    } combos[] = {
        {"Buying Power Combo Builder", {}, "  WAAA\t200\t66.7\t66.7\n  WBBB\t100\t33.3\t33.3\n"},
        {"Buying Power Re-Orderable Combo Builder", {"--order", "2,1"},
         "  WBBB\t100\t33.3\t33.3\n  WAAA\t200\t66.7\t66.7\n"},
    };
    for (const auto &c : combos) {
        SCOPED_TRACE(c.title);
        run = RunTool(variants + QStringList{"--report", QLatin1String(c.title)} + c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(PageOf(run.out, QStringLiteral("Total Combined Net Reach Cume Ratings")),
                  QLatin1String(c.rows) + QStringLiteral("TOTAL COMBINED NET REACH 1\t200\t66.7\t66.7\n\t\t\t\n"));
    }
}
