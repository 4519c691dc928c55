/*
 * Shared setup for the fuzz programs. On first use it builds a temporary home with scratch and
 * surveys folders, plus a four-respondent survey, and keeps both in globals for the rest of the
 * process. Init must run before the application object exists, because Setup comes first there.
 * The remaining helpers write input bytes to files, open a survey file in two passes, and run
 * registered readers. Every CKelvoError they catch must carry a non-blank message, or the process
 * aborts.
 */
#include "fuzz/FuzzSupport.h"

#include "common/ItemList.h"
#include "common/KelvoError.h"
#include "report/ReportHost.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/RespondentSet.h"
#include "survey/Survey.h"
#include "survey/SurveyPath.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace KFuzz {

namespace {

// Both are created by Setup and never freed; they last for the whole process.
KTest::CTempHome *g_home = nullptr;
CSurvey *g_survey = nullptr;

// The survey the readers read against (see Survey()).
std::unique_ptr<CSurvey> MakeSurvey(const QString &folder)
{
    KTest::CSurveyBuilder b;
    b.SetHeader("Fuzz Market", "Spring Survey", "Line three", "Line four");
    const int male = b.AddItem(0, "MALE");
    const int female = b.AddItem(0, "FEMALE");
    const int age = b.AddItem(0, "AGE 18-34");
    const QList<int> media = b.AddMediaBlock(
        {{"WAAA", 1}, {"WBBB", 1}, {"WAAA/WBBB", 1, 1, 2}, {"NEWS", 2}, {"KTV", 3}, {"WCCC", 9}});
    b.AddZipLine();
    for (const char *w : {"1", "2", "3", "4"})
        b.AddRespondent(QString::fromLatin1(w));
    // Respondents 0 and 2 are male and 1 and 3 female. Respondent r gets the media item at r
    // modulo the block's size, and zip codes run from 00001 to 00004.
    for (int r = 0; r < 4; ++r) {
        b.SetValue(r, r % 2 ? female : male, 1);
        b.SetValue(r, media[r % media.size()], 1);
        b.SetZip(r, QStringLiteral("0000%1").arg(r + 1));
    }
    // Only respondents 0 and 3 belong to AGE 18-34.
    b.SetValue(0, age, 1);
    b.SetValue(3, age, 1);
    return std::make_unique<CSurvey>(b.WriteTo(folder, SurveyTitle()), true);
}

// The home and the survey, made on first use and kept for the run.
void Setup()
{
    // Later calls return at once, which is why every accessor can call Setup.
    if (g_home)
        return;
    g_home = new KTest::CTempHome;
    QDir(g_home->path()).mkpath(QStringLiteral("scratch"));
    QDir(g_home->path()).mkpath(QStringLiteral("surveys"));
    // A survey that fails to build ends the run, as no reader input could be judged against it.
    try {
        g_survey = MakeSurvey(g_home->path() + QStringLiteral("/surveys")).release();
    } catch (const CKelvoError &error) {
        std::fprintf(stderr, "the fuzz survey does not load: %s\n", qPrintable(error.text()));
        std::abort();
    }
}

QMap<QString, Reader> &Readers()
{
    // A function-local static exists before any static registration in another file calls
    // RegisterReader.
    static QMap<QString, Reader> readers;
    return readers;
}

} // namespace

void Init(int *argc, char ***argv)
{
    // Set before the application object is constructed, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The home first: the application reads HOME when it starts.
    Setup();
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    new QGuiApplication(*argc, *argv);
}

QString ScratchFolder()
{
    Setup();
    return g_home->path() + QStringLiteral("/scratch/");
}

const CSurvey &Survey()
{
    Setup();
    return *g_survey;
}

QString SurveyTitle()
{
    return QStringLiteral("FZ124");
}

const CRespondentSet &Adults()
{
    static const CRespondentSet adults = [] {
        CRespondentSet set;
        Survey().AllAdults(set);
        return set;
    }();
    return adults;
}

const CBaseLabelDisplay &AdultBases()
{
    // The area measures every text as 0 wide.
    static const CMeasuredCaptionArea area{[](const QString &) { return 0; }, 1};
    static const CBaseLabelDisplay bases = [] {
        CBaseLabelDisplay display;
        display.SetNames({QStringLiteral("ADULTS AGE 18+")});
        display.Build(&area, 0);
        return display;
    }();
    return bases;
}

CSelectionReply Pick(const CItemList &candidates, const QStringList &names)
{
    CSelectionReply reply;
    // Names are scanned in the caller's order. A name matching several candidates adds each of
    // them with its position, and an unmatched name adds nothing.
    for (const QString &name : names) {
        for (int i = 0; i < candidates.GetCount(); ++i) {
            if (candidates.GetName(i) == name) {
                reply.chosen.AddFrom(candidates, i);
                reply.positions.append(static_cast<uint>(i));
            }
        }
    }
    return reply;
}

QString WriteInput(const QString &name, const uint8_t *data, size_t size)
{
    // A path starting with a slash is used as it stands.
    const QString path = name.startsWith(QLatin1Char('/')) ? name : ScratchFolder() + name;
    QFile file(path);
    // Any failure to open or fully write aborts, since the reader would otherwise see bytes other
    // than the input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (size && file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

void OpenSurveyFile(const QString &path)
{
    try {
        // The header-only pass may fail, but only with a message. The full open below is outside
        // the try, so its error reaches RunReader's check instead.
        OpenSurvey(CSurveyPath(path), false);
    } catch (const CKelvoError &error) {
        CheckMessage(error.text());
    }
    const std::unique_ptr<CSurvey> survey = OpenSurvey(CSurveyPath(path), true);
    CRespondentSet adults;
    survey->AllAdults(adults);
    CItemList items;
    survey->AllItems(items, 0);
    // Each item is selected among the adults, and its weighted count is checked.
    for (int i = 0; i < items.GetCount(); ++i) {
        CRespondentSet set;
        survey->SelectOne(static_cast<int>(items.GetCode(i)), false, adults, set);
        if (std::isnan(survey->WeightedCount(set)))
            std::abort(); // weights are read as numbers; a count is never "not a number"
    }
}

bool RegisterReader(const char *name, Reader reader)
{
    // A second registration under the same name replaces the first. Returning true lets the macro
    // initialise a static bool with the call.
    Readers().insert(QString::fromLatin1(name), reader);
    return true;
}

Reader FindReader(const QString &name)
{
    // An unknown name gives a null reader.
    return Readers().value(name);
}

int RunReader(Reader reader, const uint8_t *data, size_t size)
{
    try {
        reader(data, size);
    } catch (const CKelvoError &error) {
        CheckMessage(error.text());
    }
    // Always 0; exceptions other than CKelvoError propagate out of the reader.
    return 0;
}

void CheckMessage(const QString &text)
{
    // A message of only white space counts as missing.
    if (text.trimmed().isEmpty()) {
        std::fprintf(stderr, "an error reached the user without a message\n");
        std::abort();
    }
}

} // namespace KFuzz
