// Reading long lists: the combo files of a survey (n combos, half of them of a medium the
// survey lacks, with choice and remembered lists naming every one) and a survey of n
// respondents each with a zip of its own, at 12,500 and 100,000. The tests check only that the
// time grows linearly; the goal is well under a second at 100,000.
#include "common/ItemList.h"
#include "common/UserFolders.h"
#include "common/UserNotifier.h"
#include "selection/ComboStore.h"
#include "survey/Survey.h"
#include "tests/support/LongLists.h"
#include "tests/support/SurveyBuilder.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void BM_ReadComboLists(benchmark::State &state)
{
    // Settings and remembered files of the run stay in a folder of their own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    KTest::CSurveyBuilder b;
    b.AddItem(0, QStringLiteral("MALE"));
    b.AddMediaBlock({{"WAAA", 1}});
    b.AddRespondent();
    QTemporaryDir dir;
    const CSurvey survey(b.WriteTo(dir.path(), "ABC105"), true);

    const KTest::SLongComboFiles files = KTest::LongComboFiles(static_cast<int>(state.range(0)));
    const QString folder = GetUserDataFolder(QStringLiteral("ABC105"));
    WriteAll(folder + QStringLiteral("m_groups.cbg"), files.definitions);
    WriteAll(folder + QStringLiteral("combos.cbs"), files.choice);
    WriteAll(folder + QStringLiteral("combos_2.sel"), files.remembered);

    CSilentNotifier silent;
    for (auto _ : state) {
        CComboStore store(&silent);
        store.LoadForSurvey(&survey);
        benchmark::DoNotOptimize(store.LoadComboSelection(-2));
        benchmark::DoNotOptimize(store.ReadComboSelection(2));
    }
}
BENCHMARK(BM_ReadComboLists)->Arg(12500)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadDistinctZips(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = KTest::WriteDistinctZipSurvey(dir.path(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CSurvey survey(path, true);
        CItemList zips;
        survey.ItemsOfKind(8, zips);
        benchmark::DoNotOptimize(zips.GetCount());
    }
}
BENCHMARK(BM_LoadDistinctZips)->Arg(12500)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
