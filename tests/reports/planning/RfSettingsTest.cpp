#include "reports/planning/RfMediaItemList.h"
#include "reports/planning/RfSettings.h"

#include "common/KelvoError.h"
#include "common/PlainFile.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/HostileFile.h"
#include "tests/support/ScriptedReportHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

namespace {

// What a row holds after reading: ads, cost per ad, exposure index and its objective.
struct SRowState
{
    int ads;
    double costPerAd;
    int exposureIndex;
    double objective;
    bool operator==(const SRowState &) const = default;
};

std::ostream &operator<<(std::ostream &out, const SRowState &row)
{
    return out << "{" << row.ads << ", " << row.costPerAd << ", " << row.exposureIndex << ", " << row.objective << "}";
}

// A schedule of a radio station, a print row, a website and two cable rows of one name, each
// at its kind's starting ads and exposure index, 100 per ad.
struct SSchedule
{
    SSchedule()
    {
        Add(1, "WAAA-FM", std::make_unique<CRadioWeekCurveModel>());
        Add(2, "DAILY HERALD");
        Add(-10, "SHOP SITE");
        Add(4, "TWIN");
        Add(4, "TWIN");
    }
    void Add(int kind, const char *name, std::unique_ptr<CReachCurveModel> model = {})
    {
        items.Add(kind, name, costPoint, std::move(model))->GetLine().SetName(name);
    }
    std::vector<SRowState> Rows() const
    {
        std::vector<SRowState> rows;
        for (int i = 0; i < items.GetCount(); ++i) {
            const CRfScheduleLine &line = items.GetAt(i)->GetLine();
            rows.push_back({line.GetAds(), line.GetCostPerAd(), line.GetExposureIndex(), line.GetCostPoint().GetCurrent()});
        }
        return rows;
    }

    CCostPointObjective costPoint;
    CRfMediaItemList items;
};

// The rows as they start: radio 10 ads, print 1 ad at exposure 100, website 7 ads at 100, cable
// 5 ads without exposure index.
const std::vector<SRowState> kStart{
    {10, 100.0, -1, 100.0}, {1, 100.0, 100, 100.0}, {7, 100.0, 100, 100.0}, {5, 100.0, -1, 100.0}, {5, 100.0, -1, 100.0},
};

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

const QString kUnreadable = QStringLiteral(" could not be read.\nThe report will run with the default settings");

} // namespace

TEST(RfSettingsTest, WritesTheScheduleAndReadsItBackUnchanged)
{
    KTest::CCommaLocale comma;
    QTemporaryDir dir;
    const CRfSettings settings(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(settings.GetPath(), dir.filePath(QStringLiteral("settings.frq")));

    CCostPointObjective costPoint;
    CRfMediaItemList items;
    CRfScheduleLine &radio = items.Add(1, "WAAA-FM", costPoint, std::make_unique<CRadioWeekCurveModel>())->GetLine();
    radio.SetName(QStringLiteral("WAAA-FM"));
    radio.SetCostPerAd(125.5);
    CRfScheduleLine &print = items.Add(2, "DAILY HERALD", costPoint, nullptr)->GetLine();
    print.SetName(QStringLiteral("DAILY HERALD"));
    print.SetCostPerAd(300.0);
    settings.Write(items, costPoint);
    const QByteArray written = ReadAll(settings.GetPath());
    EXPECT_EQ(written, QByteArray("3.000000\n0\n100.000000\n2\nWAAA-FM\nDAILY HERALD\n2\n10\n1\n"
                                  "2\n125.500000\n300.000000\n2\n-1\n100\n"));

    // Read into rows at other values, then written again: the same file.
    radio.SetAds(3);
    radio.SetCostPerAd(7.0);
    print.SetExposureIndex(40);
    costPoint.SetEnabled(true);
    KTest::CScriptedReportHost host;
    settings.Read(items, costPoint, host);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_FALSE(costPoint.IsEnabled());
    settings.Write(items, costPoint);
    EXPECT_EQ(ReadAll(settings.GetPath()), written);
}

TEST(RfSettingsTest, ReadingAppliesByNameAndRefusesBadFiles)
{
    // Header lines: version, enabled, objective; then names, ads, costs and exposure indexes.
    const auto file = [](const char *header, const char *lists) { return QByteArray(header) + lists; };
    const char *const radio = "1\nWAAA-FM\n1\n20\n1\n150.000000\n1\n-1\n";
    struct SCase
    {
        const char *what;
        std::optional<QByteArray> contents; // none: no file
        std::vector<SRowState> rows;
        bool enabled;
        double objective;
        QString message; // empty: none; else how it ends
    };
    // Only the row the file names takes the objective with its values.
    std::vector<SRowState> radioRead = kStart;
    radioRead[0] = {20, 150.0, -1, 250.0};
    const std::vector<SCase> cases{
        {"version 3", file("3.000000\n1\n250.000000\n", radio), radioRead, true, 250.0, {}},
        {"version 2", file("2.0\n1\n250\n", radio), radioRead, true, 250.0, {}},
        {"newer version", file("3.5\n1\n250\n", radio), kStart, false, 100.0,
         QStringLiteral("Newer settings file found.\nPlease upgrade Kelvo; for now, this report will run with the "
                        "default settings")},
        {"no file", std::nullopt, kStart, false, 100.0, {}},
        // The objective reaches the rows the file names; a name of no row is passed over.
        {"name of no row", file("3\n0\n80\n", "2\nGONE\nSHOP SITE\n2\n9\n12\n2\n50\n60\n2\n30\n40\n"),
         {{10, 100.0, -1, 100.0}, {1, 100.0, 100, 100.0}, {12, 60.0, 40, 80.0}, {5, 100.0, -1, 100.0},
          {5, 100.0, -1, 100.0}},
         false, 80.0, {}},
        {"other letter case", file("3\n0\n100\n", "1\nwaaa-fm\n1\n20\n1\n150\n1\n-1\n"), kStart, false, 100.0, {}},
        {"two rows of one name", file("3\n0\n100\n", "1\nTWIN\n1\n9\n1\n70\n1\n-1\n"),
         {kStart[0], kStart[1], kStart[2], kStart[3], {9, 70.0, -1, 100.0}}, false, 100.0, {}},
        // Values beyond what the row edit allows are bounded the same way; a kind without
        // exposure index keeps what the file holds.
        {"bounded values",
         file("3\n0\n-5\n", "4\nWAAA-FM\nDAILY HERALD\nSHOP SITE\nTWIN\n4\n0\n400\n40\n-3\n"
                            "4\n0.5\n2\n-8\n1e12\n4\n55\n150\n0\n-1\n"),
         {{1, 1.0, 55, 0.0}, {365, 2.0, 100, 0.0}, {31, 1.0, 1, 0.0}, {5, 100.0, -1, 100.0}, {1, 1e12, -1, 0.0}},
         false, 0.0, {}},
        {"empty file", QByteArray(), kStart, false, 100.0, kUnreadable},
        {"header only", QByteArray("3\n1\n"), kStart, false, 100.0, kUnreadable},
        {"fewer lines than a count", file("3\n1\n250\n", "2\nWAAA-FM\n"), kStart, false, 100.0, kUnreadable},
        {"lists end early", file("3\n1\n250\n", "1\nWAAA-FM\n1\n20\n1\n150\n"), kStart, false, 100.0, kUnreadable},
        {"negative count", file("3\n1\n250\n", "-1\n"), kStart, false, 100.0, kUnreadable},
        {"counts differ", file("3\n1\n250\n", "1\nWAAA-FM\n2\n20\n30\n1\n150\n1\n-1\n"), kStart, false, 100.0,
         kUnreadable},
        {"cost not finite", file("3\n1\n250\n", "1\nWAAA-FM\n1\n20\n1\nnan\n1\n-1\n"), kStart, false, 100.0,
         kUnreadable},
        {"objective not finite", file("3\n1\ninf\n", radio), kStart, false, 100.0, kUnreadable},
        {"version not finite", file("nan\n1\n250\n", radio), kStart, false, 100.0, kUnreadable},
        // Only what Write lays out reads: each number line wholly a number, nothing after the
        // lists, the last line ended.
        {"no number as version", file("abc\n1\n250\n", radio), kStart, false, 100.0, kUnreadable},
        {"a count that is no number", file("3\n1\n250\n", "one\nWAAA-FM\n1\n20\n1\n150\n1\n-1\n"), kStart, false,
         100.0, kUnreadable},
        {"a number with more after it", file("3\n1\n250\n", "1\nWAAA-FM\n1\n20 ads\n1\n150\n1\n-1\n"), kStart, false,
         100.0, kUnreadable},
        {"ads beyond an int", file("3\n1\n250\n", "1\nWAAA-FM\n1\n2147483648\n1\n150\n1\n-1\n"), kStart, false,
         100.0, kUnreadable},
        {"a line after the lists", file("3\n1\n250\n", radio) + "WAAA-FM\n", kStart, false, 100.0, kUnreadable},
        {"the last line not ended", file("3\n1\n250\n", radio).chopped(1), kStart, false, 100.0, kUnreadable},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const CRfSettings settings(dir.path() + QLatin1Char('/'));
        if (c.contents)
            WriteAll(settings.GetPath(), *c.contents);
        SSchedule schedule;
        KTest::CScriptedReportHost host;
        settings.Read(schedule.items, schedule.costPoint, host);
        EXPECT_EQ(schedule.Rows(), c.rows);
        EXPECT_EQ(schedule.costPoint.IsEnabled(), c.enabled);
        EXPECT_DOUBLE_EQ(schedule.costPoint.GetCurrent(), c.objective);
        // Read twice, so the ratio of the objective is 1 once enabled.
        EXPECT_DOUBLE_EQ(schedule.costPoint.GetPrevious(), c.objective);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_TRUE(host.messages[0].endsWith(c.message)) << host.messages[0].toStdString();
            if (c.message == kUnreadable) {
                EXPECT_EQ(host.messages[0], QStringLiteral("The saved schedule ") + settings.GetPath() + kUnreadable);
            }
        }
    }
}

// A schedule Write saved and then damaged is named to the user once, and changes neither the
// rows nor the file, which stays as it is until the next Write; as saved, it reads back.
TEST(RfSettingsTest, ADamagedScheduleIsToldOnceAndKept)
{
    std::vector<SRowState> saved = kStart;
    saved[0] = {20, 150.0, -1, 100.0};
    std::vector<std::optional<KTest::SDamageCase>> damages{std::nullopt};
    damages.insert(damages.end(), std::begin(KTest::kDamages), std::end(KTest::kDamages));
    for (const std::optional<KTest::SDamageCase> &damage : damages) {
        SCOPED_TRACE(damage ? damage->name : "as saved");
        QTemporaryDir dir;
        const CRfSettings settings(dir.path() + QLatin1Char('/'));
        SSchedule written;
        written.items.GetAt(0)->GetLine().SetAds(20);
        written.items.GetAt(0)->GetLine().SetCostPerAd(150.0);
        settings.Write(written.items, written.costPoint);
        if (damage) {
            ASSERT_TRUE(KTest::DamageFile(settings.GetPath(), damage->kind));
        }
        const QByteArray before = ReadAll(settings.GetPath());
        const qint64 size = QFileInfo(settings.GetPath()).size();

        SSchedule schedule;
        KTest::CScriptedReportHost host;
        settings.Read(schedule.items, schedule.costPoint, host);
        EXPECT_EQ(schedule.Rows(), damage ? kStart : saved);
        EXPECT_EQ(host.messages, damage ? QStringList{QStringLiteral("The saved schedule ") + settings.GetPath() + kUnreadable}
                                        : QStringList());
        EXPECT_EQ(ReadAll(settings.GetPath()), before);
        EXPECT_EQ(QFileInfo(settings.GetPath()).size(), size);
    }
}

TEST(RfSettingsTest, AnUnwritableFileRaises)
{
    QTemporaryDir dir;
    const CRfSettings settings(dir.filePath(QStringLiteral("missing/")));
    SSchedule schedule;
    EXPECT_THROW(settings.Write(schedule.items, schedule.costPoint), CKelvoError);
}

// A file that is there but cannot be read as a file is the user's schedule all the same: the
// user is told at once, and reading leaves the file and the rows alone.
TEST(RfSettingsTest, AFileThatCannotBeOpenedIsNamed)
{
    struct SCase
    {
        const char *what;
        std::function<bool(const QString &)> make;
    };
    std::vector<SCase> cases{{"folder", [](const QString &path) { return QDir().mkpath(path); }}};
    for (const KTest::SHostileFileCase &hostile : KTest::kHostileFiles)
        cases.push_back({hostile.name, [kind = hostile.kind](const QString &path) {
                             return KTest::MakeHostileFile(path, kind);
                         }});
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const CRfSettings settings(dir.path() + QLatin1Char('/'));
        ASSERT_TRUE(c.make(settings.GetPath()));
        const QFileInfo before(settings.GetPath());
        SSchedule schedule;
        KTest::CScriptedReportHost host;
        settings.Read(schedule.items, schedule.costPoint, host);
        EXPECT_EQ(host.messages, QStringList{QStringLiteral("The saved schedule ") + settings.GetPath() + kUnreadable});
        EXPECT_EQ(schedule.Rows(), kStart);
        const QFileInfo after(settings.GetPath());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
    }
}

// Another run saves the schedule just after this one found no file: this run read no file,
// and has nothing to tell.
TEST(RfSettingsTest, AFileSavedJustAfterItWasFoundMissingIsNoFile)
{
    QTemporaryDir dir;
    const CRfSettings settings(dir.path() + QLatin1Char('/'));
    int opens = 0;
    KPlainFile::SetOpenObserver([&](const QString &path, KPlainFile::EResult result) {
        ++opens;
        if (path == settings.GetPath() && result == KPlainFile::EResult::Missing)
            WriteAll(path, "3\n1\n250\n1\nWAAA-FM\n1\n20\n1\n150\n1\n-1\n");
    });
    SSchedule schedule;
    KTest::CScriptedReportHost host;
    settings.Read(schedule.items, schedule.costPoint, host);
    KPlainFile::SetOpenObserver({});
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(QFileInfo::exists(settings.GetPath()));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(schedule.Rows(), kStart);
}
