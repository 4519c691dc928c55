#include "app/StartupPlan.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void Touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

CSurveyFileLocator Remembered(const QString &path)
{
    CSurveyFileLocator record;
    record.surveyPath.SetPath(path);
    record.dataFolder = CPathName(path).GetFolder();
    return record;
}

// The first decision of the program from the remembered survey, the files beside it and the
// "No Change Survey On Startup" flag.
TEST(StartupPlan, DecisionFromRememberedSurveyAndFolder)
{
    struct Case
    {
        const char *name;
        QStringList files;   // in the remembered folder
        QString remembered;  // file name; empty: nothing remembered
        bool noChange;
        CStartupPlan::EAction expected;
    };
    const QList<Case> cases = {
        {"first run", {}, QString(), false, CStartupPlan::ChooseSurvey},
        {"first run with the flag", {}, QString(), true, CStartupPlan::ChooseSurvey},
        {"remembered, flag clear", {"ABC105.kelvo"}, "ABC105.kelvo", false, CStartupPlan::ChooseSurvey},
        {"remembered, flag set", {"ABC105.kelvo"}, "ABC105.kelvo", true, CStartupPlan::ApplyRemembered},
        {"remembered file deleted", {"XYZ105.kelvo"}, "ABC105.kelvo", true, CStartupPlan::ChooseSurvey},
        {"only sibling surveys", {"ABC105.qds"}, "ABC105.qds", true, CStartupPlan::HandOverToSibling},
        {"sibling surveys in upper case", {"ABC105.QDS"}, "ABC105.QDS", false, CStartupPlan::HandOverToSibling},
        {"both kinds", {"ABC105.qds", "ABC205.kelvo"}, "ABC205.kelvo", true, CStartupPlan::ApplyRemembered},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        for (const QString &file : c.files)
            Touch(dir.filePath(file));
        const QString path = c.remembered.isEmpty() ? QString() : dir.filePath(c.remembered);
        EXPECT_EQ(CStartupPlan::Decide(Remembered(path), c.noChange), c.expected) << c.name;
    }
}

// A remembered path without a folder names no folder: sibling files in the working folder
// do not hand the program over.
TEST(StartupPlan, PathWithoutFolderListsNothing)
{
    QTemporaryDir dir;
    Touch(dir.filePath(QStringLiteral("ABC105.qds")));
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_FALSE(CStartupPlan::HasOnlySiblingSurveys(QString()));
    EXPECT_FALSE(CStartupPlan::HasOnlySiblingSurveys(QStringLiteral("ABC105.qds")));
    QDir::setCurrent(saved);
}

TEST(StartupPlan, SampleFolderIsFoundFromTheVariableOrBesideTheProgram)
{
    QTemporaryDir variable, program, empty;
    Touch(variable.filePath(QStringLiteral("CDB124.kelvo")));
    QDir(program.path()).mkdir(QStringLiteral("sample"));
    Touch(program.filePath(QStringLiteral("sample/CDB224.kelvo")));

    EXPECT_EQ(CStartupPlan::FindSampleFolder(variable.path(), program.path()), variable.path() + QStringLiteral("/"));
    EXPECT_EQ(CStartupPlan::FindSampleFolder(empty.path(), program.path()),
              program.path() + QStringLiteral("/sample/"));
    EXPECT_EQ(CStartupPlan::FindSampleFolder(QString(), program.path()), program.path() + QStringLiteral("/sample/"));
    EXPECT_EQ(CStartupPlan::FindSampleFolder(empty.path(), empty.path()), QString());
}

// Nothing remembered: the current folder is offered when it holds surveys (a launcher starts
// the installed program beside them), then the program's own folder (the installed program
// started by its path from elsewhere), then the sample folder.
TEST(StartupPlan, StartFolderIsTheCurrentThenTheProgramsThenTheSampleFolder)
{
    QTemporaryDir installed, sample, empty;
    Touch(installed.filePath(QStringLiteral("cdb124.kelvo")));
    Touch(sample.filePath(QStringLiteral("CDB124.kelvo")));
    Touch(empty.filePath(QStringLiteral("ABC105.qds")));
    const QString none;
    struct Case { const char *what; QString current, variable, program, expected; };
    const Case cases[] = {
        {"current folder", installed.path(), sample.path(), empty.path(), installed.path() + "/"},
        {"program's folder", empty.path(), sample.path(), installed.path(), installed.path() + "/"},
        {"sample folder", empty.path(), sample.path(), empty.path(), sample.path() + "/"},
        {"nothing anywhere", empty.path(), none, empty.path(), none},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CStartupPlan::FindStartFolder(c.current, c.variable, c.program), c.expected) << c.what;
}

// The sample folder is offered only when nothing is stored yet.
TEST(StartupPlan, SampleFolderNeverReplacesAStoredChoice)
{
    const QString sample = QStringLiteral("/data/sample/");
    CSurveyFileLocator fresh;
    EXPECT_TRUE(CStartupPlan::OfferSampleFolder(fresh, sample));
    EXPECT_EQ(fresh.dataFolder, sample);

    CSurveyFileLocator storedFolder;
    storedFolder.dataFolder = QStringLiteral("/srv/surveys/");
    EXPECT_FALSE(CStartupPlan::OfferSampleFolder(storedFolder, sample));
    EXPECT_EQ(storedFolder.dataFolder, QStringLiteral("/srv/surveys/"));

    CSurveyFileLocator storedPath = Remembered(QStringLiteral("ABC105.kelvo"));
    EXPECT_FALSE(CStartupPlan::OfferSampleFolder(storedPath, sample));
    EXPECT_TRUE(storedPath.dataFolder.isEmpty());

    CSurveyFileLocator noSample;
    EXPECT_FALSE(CStartupPlan::OfferSampleFolder(noSample, QString()));
}

} // namespace
