#include "common/PathName.h"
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
    ASSERT_TRUE(tool.waitForFinished(KTest::kHangGuardMs));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QStringList surveys = QDir(dir.path()).entryList({QStringLiteral("*.kelvo")}, QDir::Files, QDir::Name);
    ASSERT_EQ(surveys.size(), 3);
    const QStringList seasons = {QStringLiteral("SPRING 2024"), QStringLiteral("SUMMER 2024"),
                                 QStringLiteral("FALL 2024")};
    for (int i = 0; i < surveys.size(); ++i) {
        const CPathName survey(dir.filePath(surveys[i]));
        const QString facts = survey.GetFolder() + survey.GetTitle() + QStringLiteral(".pdf");
        const QString text = KTestPrint::PdfText(facts).simplified();
        EXPECT_TRUE(text.contains(QLatin1String("Facts About the Survey"))) << facts.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("CALDER BAY - ") + seasons[i])) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("40 adults 18 and over")));
        EXPECT_TRUE(text.contains(QLatin1String("do not exist")));
    }
}

TEST(SampleTool, ARunOverEarlierSamplesReplacesThem)
{
    QTemporaryDir dir;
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
    const CPathName survey(dir.filePath(surveys[0]));
    EXPECT_TRUE(KTestPrint::PdfText(survey.GetFolder() + survey.GetTitle() + QStringLiteral(".pdf"))
                    .simplified()
                    .contains(QLatin1String("60 adults 18 and over")));
}
