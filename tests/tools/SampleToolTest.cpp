/*
 * Runs the sample tool as a child process into a temporary folder and checks what it leaves there.
 * Each run should write three .kelvo surveys and, beside each, a PDF whose text names its season
 * and respondent count. A second run over the same folder should replace the first and leave no
 * .part files. A count of one is accepted, and zero exits with code 2.
 */
#include "common/PathName.h"
#include "survey/Survey.h"
#include "tests/output/PrintFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

TEST(SampleTool, EverySampleSurveyHasItsFactsDocumentBesideIt)
{
    // "Facts About the Survey" opens the survey's folder + title + ".pdf".
    QTemporaryDir dir;
    QProcess tool;
    tool.start(QStringLiteral(KELVO_SAMPLE_TOOL), {dir.path(), QStringLiteral("--respondents"), QStringLiteral("40")});
    // The wait is bounded by KTest::kHangGuardMs, so a tool that hangs fails the test instead of
    // blocking it.
    ASSERT_TRUE(tool.waitForFinished(KTest::kHangGuardMs));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // Sorting by name makes surveys[i] line up with seasons[i] below.
    const QStringList surveys = QDir(dir.path()).entryList({QStringLiteral("*.kelvo")}, QDir::Files, QDir::Name);
    ASSERT_EQ(surveys.size(), 3);
    const QStringList seasons = {QStringLiteral("SPRING 2024"), QStringLiteral("SUMMER 2024"),
                                 QStringLiteral("FALL 2024")};
    for (int i = 0; i < surveys.size(); ++i) {
        const CPathName survey(dir.filePath(surveys[i]));
        // The PDF path is the survey's folder, its title and ".pdf", as the leading comment
        // describes.
        const QString facts = survey.GetFolder() + survey.GetTitle() + QStringLiteral(".pdf");
        const QString text = KTestPrint::PdfText(facts).simplified();
        EXPECT_TRUE(text.contains(QLatin1String("Facts About the Survey"))) << facts.toStdString();
        // For example, the first sorted survey must read "CALDER BAY - SPRING 2024".
        EXPECT_TRUE(text.contains(QStringLiteral("CALDER BAY - ") + seasons[i])) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("40 adults 18 and over")));
        EXPECT_TRUE(text.contains(QLatin1String("do not exist")));
    }
}

TEST(SampleTool, ARunOverEarlierSamplesReplacesThem)
{
    QTemporaryDir dir;
    // Both runs write into one folder, 40 respondents and then 60.
    for (const char *respondents : {"40", "60"}) {
        QProcess tool;
        tool.start(QStringLiteral(KELVO_SAMPLE_TOOL), {dir.path(), QStringLiteral("--respondents"),
                                                       QString::fromLatin1(respondents)});
        ASSERT_TRUE(tool.waitForFinished(KTest::kHangGuardMs));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
    const QStringList surveys = QDir(dir.path()).entryList({QStringLiteral("*.kelvo")}, QDir::Files, QDir::Name);
    ASSERT_EQ(surveys.size(), 3);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
    // Its PDF must report 60, so the second run's files are the ones left.
    const CPathName survey(dir.filePath(surveys[0]));
    EXPECT_TRUE(KTestPrint::PdfText(survey.GetFolder() + survey.GetTitle() + QStringLiteral(".pdf"))
                    .simplified()
                    .contains(QLatin1String("60 adults 18 and over")));
}

// One respondent is a valid survey: the tool makes it and every survey it made loads; fewer
// than one is refused with the usage text.
TEST(SampleTool, MakesASurveyOfOneRespondent)
{
    QTemporaryDir dir;
    QProcess tool;
    tool.start(QStringLiteral(KELVO_SAMPLE_TOOL), {dir.path(), QStringLiteral("--respondents"), QStringLiteral("1")});
    ASSERT_TRUE(tool.waitForFinished(KTest::kHangGuardMs));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QStringList surveys = QDir(dir.path()).entryList({QStringLiteral("*.kelvo")}, QDir::Files, QDir::Name);
    ASSERT_EQ(surveys.size(), 3);
    for (const QString &name : surveys) {
        const CSurvey survey(dir.filePath(name), true);
        EXPECT_EQ(survey.RespondentCount(), 1) << name.toStdString();
    }

    // A fresh folder keeps the refused run apart from the surveys made above.
    QTemporaryDir none;
    QProcess refused;
    refused.start(QStringLiteral(KELVO_SAMPLE_TOOL), {none.path(), QStringLiteral("--respondents"), QStringLiteral("0")});
    ASSERT_TRUE(refused.waitForFinished(KTest::kHangGuardMs));
    // Exit code 2 together with the usage text marks a refusal rather than a crash.
    EXPECT_EQ(refused.exitCode(), 2);
    EXPECT_TRUE(refused.readAllStandardError().startsWith("usage: kelvo-make-sample"));
}
