#include "report/AverageKind.h"
#include "report/MenuMarker.h"
#include "survey/Survey.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// Weights (times 100) and answers:
//   r0 100  A1      media-day measure 2
//   r1 200  A2                        4
//   r2 100  A2                        0
//   r3 400  A3                        1
// A1 weighs 100, A2 300, A3 400.
class AverageKindTest : public ::testing::Test
{
protected:
    AverageKindTest()
    {
        KTest::CSurveyBuilder b;
        const int a1 = b.AddItem(0, "A1");
        const int a2 = b.AddItem(0, "A2");
        const int a3 = b.AddItem(0, "A3");
        int measure = 0;
        for (int i = 1; i <= 4; ++i)
            measure = b.AddItem(13, QStringLiteral("MD%1").arg(i));
        const char *weights[] = {"1", "2", "1", "4"};
        const int groups[] = {a1, a2, a2, a3};
        const int values[] = {2, 4, 0, 1};
        for (int r = 0; r < 4; ++r) {
            b.AddRespondent(QString::fromLatin1(weights[r]));
            b.SetValue(r, groups[r], 1);
            b.SetValue(r, measure, values[r]);
        }
        survey = std::make_unique<CSurvey>(b.WriteTo(dir.path()), true);
        survey->AllAdults(adults);

        // Income: brackets 0-20, 20-40, 40-60 on A1, A2, A3. Age: 18-24, 25-34 on A1, A3.
        record.income.brackets.AddRow(0, 10, 20);
        record.income.brackets.AddRow(20, 30, 40);
        record.income.brackets.AddRow(40, 50, 60);
        record.income.codes = {uint(a1), uint(a2), uint(a3)};
        record.age.brackets.AddRow(18, 21, 24);
        record.age.brackets.AddRow(25, 30, 34);
        record.age.codes = {uint(a1), uint(a3)};
    }

    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CDistributionSet record;
};

TEST_F(AverageKindTest, MeanOfEveryDistribution)
{
    CMeanKind mean;
    mean.Compute(*survey, 0, adults, 0, record);
    // Income: (10*100 + 30*300 + 50*400) / 800.
    EXPECT_EQ(record.income.weights, QList<double>({100, 300, 400}));
    EXPECT_DOUBLE_EQ(record.income.total, 30000);
    EXPECT_DOUBLE_EQ(record.income.weightSum, 800);
    EXPECT_DOUBLE_EQ(record.income.result, 37.5);
    // Age: (21*100 + 30*400) / 500.
    EXPECT_DOUBLE_EQ(record.age.result, 28.2);
    // No home value brackets: nothing weighs, the mean is 0.
    EXPECT_EQ(record.homeValue.weightSum, 0);
    EXPECT_EQ(record.homeValue.result, 0);
    // Measure: (2*100 + 4*200 + 1*400) / 700.
    EXPECT_DOUBLE_EQ(record.measure.weightSum, 700);
    EXPECT_DOUBLE_EQ(record.measure.result, 2.0);
}

TEST_F(AverageKindTest, MedianOfEveryDistribution)
{
    CMedianKind median;
    for (int run = 0; run < 2; ++run) { // a record computed again gives the same answer
        median.Compute(*survey, 0, adults, 0, record);
        // Income: half of 800 is 400, reached exactly at the end of the second bracket, so the
        // median is the third bracket's low bound.
        EXPECT_DOUBLE_EQ(record.income.result, 40) << run;
        // Age: half of 500 is 250: 25 + (250 - 100) / 400 * 9.
        EXPECT_DOUBLE_EQ(record.age.result, 28.375) << run;
        EXPECT_EQ(record.income.weights.size(), 3);
        // Measure values 1 (400), 2 (100), 4 (200): half of 700 is passed at value 1.
        EXPECT_DOUBLE_EQ(record.measure.result, 1.0) << run;
    }
    EXPECT_EQ(record.homeValue.result, 0);
}

TEST_F(AverageKindTest, EmptyAudience)
{
    CMeanKind mean;
    mean.Compute(*survey, 0, CRespondentSet(), 0, record);
    EXPECT_EQ(record.income.weightSum, 0);
    EXPECT_EQ(record.income.result, 0);
    EXPECT_EQ(record.income.weights, QList<double>({0, 0, 0}));
    EXPECT_EQ(record.measure.result, 0);
}

TEST_F(AverageKindTest, FewerCodesThanBracketsStopsAtTheCodes)
{
    record.income.codes.removeLast();
    CMeanKind mean;
    mean.Compute(*survey, 0, adults, 0, record);
    EXPECT_EQ(record.income.weights, QList<double>({100, 300}));
    EXPECT_DOUBLE_EQ(record.income.result, 25.0);
}

TEST(AverageKind, NamesAndMenuMarks)
{
    struct CMarker : IMenuMarker
    {
        void CheckItem(int id, int flags) override { log.append(QStringLiteral("check %1 %2").arg(id).arg(flags)); }
        void RestoreCheck() override { log.append(QStringLiteral("restore")); }
        QStringList log;
    } marker;
    CMeanKind mean;
    CMedianKind median;
    EXPECT_EQ(mean.GetName(), "Mean");
    EXPECT_EQ(median.GetName(), "Median");
    mean.MarkMenu(marker, 32954);
    median.MarkMenu(marker, 32954);
    EXPECT_EQ(marker.log, QStringList({"check 32954 0", "restore"}));
}

} // namespace
