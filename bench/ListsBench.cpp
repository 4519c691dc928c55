// Reading long lists: the combo files of a survey (n combos, half of them of a medium the
// survey lacks, with choice and remembered lists naming every one) and a survey of n
// respondents each with a zip of its own, at 12,500 and 100,000. The tests check only that the
// time grows linearly; the goal is well under a second at 100,000.
#include "common/ItemList.h"
#include "common/UserFolders.h"
#include "common/UserNotifier.h"
#include "selection/ComboStore.h"
#include "survey/Survey.h"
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

    const int count = static_cast<int>(state.range(0));
    QByteArray definitions = "2\n" + QByteArray::number(count) + "\n";
    QByteArray choice = "2\n";
    QByteArray remembered;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "C" + QByteArray::number(i) + "\n";
        definitions += name;
        choice += name;
        remembered += name;
    }
    for (int i = 0; i < count; ++i)
        definitions += i % 2 ? "1\nGONE\n" : "1\nWAAA\n";
    const QString folder = GetUserDataFolder(QStringLiteral("ABC105"));
    WriteAll(folder + QStringLiteral("m_groups.cbg"), definitions);
    WriteAll(folder + QStringLiteral("combos.cbs"), choice);
    WriteAll(folder + QStringLiteral("combos_2.sel"), remembered);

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
    const int count = static_cast<int>(state.range(0));
    KTest::CSurveyBuilder b;
    b.AddItem(0, QStringLiteral("MALE"));
    b.AddZipLine();
    for (int r = 0; r < count; ++r) {
        b.AddRespondent();
        b.SetZip(r, QStringLiteral("%1").arg(count - 1 - r, 5, 10, QLatin1Char('0')));
    }
    QTemporaryDir dir;
    const QString path = b.WriteTo(dir.path());
    for (auto _ : state) {
        CSurvey survey(path, true);
        CItemList zips;
        survey.ItemsOfKind(8, zips);
        benchmark::DoNotOptimize(zips.GetCount());
    }
}
BENCHMARK(BM_LoadDistinctZips)->Arg(12500)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
