#include "common/ItemList.h"
#include "survey/Survey.h"
#include "tests/support/Growth.h"
#include "tests/support/LongLists.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// n respondents, each of a zip of its own given in descending order: the list comes out
// ascending, each zip with the code of its first appearance and a count of one, and loading
// grows with the number of zips, not faster (n and 16n, 100,000 zips). The timing is in the
// benchmarks.
TEST(ZipList, DistinctZipsLoadInLinearTime)
{
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    const double growth = KTest::GrowthFromN(6250, [&dirs](int count) -> KTest::SizedWork {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        const QString path = KTest::WriteDistinctZipSurvey(dirs.back()->path(), count);
        return [path, count](KTest::CWorkClock &clock) {
            clock.Start();
            CSurvey survey(path, true);
            CItemList zips;
            survey.ItemsOfKind(8, zips);
            clock.Stop();

            ASSERT_EQ(zips.GetCount(), count);
            // The zips' codes follow the definitions', by first appearance.
            const uint first = uint(survey.ItemCount() - count);
            for (int i : {0, 1, count / 2, count - 1}) {
                SCOPED_TRACE(i);
                EXPECT_EQ(zips.GetName(i), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
                EXPECT_EQ(zips.GetCode(i), first + uint(count - 1 - i));
                EXPECT_EQ(zips.GetItemCount(i), 1u);
            }
        };
    });
    EXPECT_LT(growth, KTest::kLinearGrowthBound);
}

} // namespace
