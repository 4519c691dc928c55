#include "common/ItemList.h"
#include "survey/Survey.h"
#include "tests/support/CpuTimer.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// 100,000 respondents, each of a zip of its own given in descending order: the list comes out
// ascending, each zip with the code of its first appearance and a count of one, in well under
// a second.
TEST(ZipList, HundredThousandDistinctZipsLoadInUnderASecond)
{
    constexpr int count = 100000;
    KTest::CSurveyBuilder b;
    b.AddItem(0, QStringLiteral("MALE"));
    b.AddZipLine();
    for (int r = 0; r < count; ++r) {
        b.AddRespondent();
        b.SetZip(r, QStringLiteral("%1").arg(count - 1 - r, 5, 10, QLatin1Char('0')));
    }
    QTemporaryDir dir;
    const QString path = b.WriteTo(dir.path());

    KTest::CCpuTimer timer;
    CSurvey survey(path, true);
    EXPECT_LT(timer.Restart(), 1000);

    CItemList zips;
    survey.ItemsOfKind(8, zips);
    ASSERT_EQ(zips.GetCount(), count);
    // The zips' codes follow the definitions', by first appearance.
    const uint first = uint(survey.ItemCount() - count);
    for (int i : {0, 1, count / 2, count - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zips.GetName(i), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(zips.GetCode(i), first + uint(count - 1 - i));
        EXPECT_EQ(zips.GetItemCount(i), 1u);
    }
}

} // namespace
