#include "app/DocLauncher.h"

#include "app/DesktopExportOpener.h"
#include "output/ExportOpener.h"

#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/HelpSite.h"

#include "tests/support/FakeShell.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

void Touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QString NotFound(const QString &path)
{
    return path + QStringLiteral(" not found.  Please contact technical support");
}

class DocLauncherTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    KTest::CFakeShell shell;
    KTest::CRecordingNotifier notifier;
    QString Path(const QString &name) const { return dir.path() + QStringLiteral("/") + name; }
};

TEST_F(DocLauncherTest, OpenedDocumentSaysNothing)
{
    Touch(Path(QStringLiteral("guide.pdf")));
    shell.readableSuffixes = {QStringLiteral("pdf")};
    CDocLauncher launcher(notifier, shell);
    EXPECT_TRUE(launcher.OpenFile(CDocLauncher::PdfDocument, Path(QStringLiteral("guide.pdf")), QString()));
    EXPECT_TRUE(notifier.messages.isEmpty());
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].endsWith(QStringLiteral("/guide.pdf")));
}

// When the desktop cannot open an existing file the kind's missing-reader message is shown,
// naming the file for PDF, and no other page is opened. A file that is not there is reported
// as such.
TEST_F(DocLauncherTest, FailureMessagesByKindAndExistence)
{
    struct Case
    {
        int kind;
        bool exists;
        QString expected;
    };
    const QString file = Path(QStringLiteral("doc.any"));
    const QList<Case> cases = {
        {CDocLauncher::PdfDocument, true,
         QStringLiteral("No program on this computer could open the PDF document\n") + file},
        {CDocLauncher::WordDocument, true, QStringLiteral("Microsoft Word is Required to Read this Document.")},
        {CDocLauncher::ExcelWorkbook, true, QStringLiteral("Microsoft Excel is Required to Read this Document.")},
        {7, true, QStringLiteral("Unknown Reader")},
        {CDocLauncher::PdfDocument, false, NotFound(file)},
        {CDocLauncher::WordDocument, false, NotFound(file)},
    };
    for (const Case &c : cases) {
        QFile::remove(file);
        if (c.exists)
            Touch(file);
        KTest::CFakeShell fresh;
        KTest::CRecordingNotifier told;
        CDocLauncher launcher(told, fresh);
        EXPECT_FALSE(launcher.OpenFile(c.kind, file, QString())) << c.kind;
        EXPECT_EQ(told.messages, QStringList{c.expected}) << c.kind << " exists " << c.exists;
        // The desktop was asked for the file itself and for nothing else.
        EXPECT_LE(fresh.opened.size(), 1) << c.kind;
    }
}

TEST_F(DocLauncherTest, CallersMessageReplacesTheReport)
{
    CDocLauncher launcher(notifier, shell);
    EXPECT_FALSE(launcher.OpenFile(CDocLauncher::PdfDocument, Path(QStringLiteral("none.pdf")),
                                   QStringLiteral("Cannot show the guide.")));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Cannot show the guide.")});
}

// The facts document: the PDF beside the survey first, then the Word document.
TEST_F(DocLauncherTest, FactsFallBackToTheWordDocument)
{
    Touch(Path(QStringLiteral("ABC105.dot")));
    shell.readableSuffixes = {QStringLiteral("dot")};
    const QString survey = Path(QStringLiteral("ABC105.kelvo"));
    EXPECT_TRUE(OpenSurveyFacts(survey, notifier, shell));
    EXPECT_EQ(notifier.messages, QStringList{NotFound(Path(QStringLiteral("ABC105.pdf")))});
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].endsWith(QStringLiteral("/ABC105.dot")));
}

// A facts PDF that no program opens is named once; the Word document is not tried.
TEST_F(DocLauncherTest, FactsPdfNobodyOpensIsNamedOnce)
{
    Touch(Path(QStringLiteral("ABC105.pdf")));
    Touch(Path(QStringLiteral("ABC105.dot")));
    shell.readableSuffixes = {QStringLiteral("dot")};
    EXPECT_FALSE(OpenSurveyFacts(Path(QStringLiteral("ABC105.kelvo")), notifier, shell));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("No program on this computer could open the PDF "
                                                            "document\n") + Path(QStringLiteral("ABC105.pdf"))});
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].endsWith(QStringLiteral("/ABC105.pdf")));
}

// The desktop may take a file and end later without having opened it. The user is then told
// what a file refused at once tells: the facts PDF and a Word document by their kind's
// message, an export as saved where it is, any other file as one no program could open.
TEST_F(DocLauncherTest, LateFailureTellsWhatAnImmediateFailureTells)
{
    const QString pdf = Path(QStringLiteral("CDB124.pdf"));
    const QString dot = Path(QStringLiteral("CDB124.dot"));
    const QString workbook = Path(QStringLiteral("Ranker Report.xlsx"));
    const QString other = Path(QStringLiteral("notes.txt"));
    for (const QString &file : {pdf, dot, workbook, other})
        Touch(file);

    // At once: nothing opens either document, nor the export.
    KTest::CRecordingNotifier refused;
    CDocLauncher refusing(refused, shell);
    EXPECT_FALSE(refusing.OpenFile(CDocLauncher::PdfDocument, pdf, QString()));
    EXPECT_FALSE(refusing.OpenFile(CDocLauncher::WordDocument, dot, QString()));
    ASSERT_EQ(refused.messages.size(), 2);

    // Later: the desktop took them.
    shell.readableSuffixes = {QStringLiteral("pdf"), QStringLiteral("dot"), QStringLiteral("xlsx")};
    CDocLauncher launcher(notifier, shell);
    EXPECT_TRUE(launcher.OpenFile(CDocLauncher::PdfDocument, pdf, QString()));
    EXPECT_TRUE(launcher.OpenFile(CDocLauncher::WordDocument, dot, QString()));
    CDesktopExportOpener exports(&shell);
    EXPECT_TRUE(exports.OpenFile(workbook));

    EXPECT_EQ(LateOpenFailureMessage(pdf), refused.messages[0]);
    EXPECT_EQ(LateOpenFailureMessage(pdf),
              QStringLiteral("No program on this computer could open the PDF document\n") + pdf);
    EXPECT_EQ(LateOpenFailureMessage(dot), refused.messages[1]);
    EXPECT_EQ(LateOpenFailureMessage(workbook), SavedButNotOpenedMessage(workbook));
    EXPECT_EQ(LateOpenFailureMessage(other), QStringLiteral("No program on this computer could open\n") + other);
}

TEST_F(DocLauncherTest, FactsWithBothDocumentsMissingReportBoth)
{
    EXPECT_FALSE(OpenSurveyFacts(Path(QStringLiteral("ABC105.kelvo")), notifier, shell));
    EXPECT_EQ(notifier.messages, (QStringList{NotFound(Path(QStringLiteral("ABC105.pdf"))),
                                              NotFound(Path(QStringLiteral("ABC105.dot")))}));
}

// Sibling programs start from the program's folder; a missing one is named to the user, one
// that is there but does not start gets "Unknown Reader".
TEST_F(DocLauncherTest, SiblingProgramStartsOrIsReported)
{
    const QString name = QStringLiteral("kelvo-test-sibling-%1").arg(QCoreApplication::applicationPid());
    CDocLauncher launcher(CDocLauncher::Program, QString(), notifier, shell);
    const QString expectedPath = launcher.GetFolder() + name;
    EXPECT_TRUE(launcher.GetFolder().endsWith(QStringLiteral("/")));

    EXPECT_FALSE(launcher.Open(name));
    EXPECT_EQ(notifier.messages, QStringList{NotFound(expectedPath)});

    Touch(expectedPath);
    notifier.messages.clear();
    EXPECT_TRUE(launcher.Open(name));
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(shell.started.last(), expectedPath);

    shell.startable = false;
    EXPECT_FALSE(launcher.Open(name));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Unknown Reader")});
    QFile::remove(expectedPath);
}

// The page is handed to the desktop by its address; when the desktop refuses it at once, the
// user is told which page could not be opened.
TEST(HelpPage, AddressIsSiteHelpFolderAndPageAndARefusalNamesIt)
{
    KTest::CTempHome home;
    const QString address = QString(KConst::HelpSiteAddress) + QStringLiteral("data/help/abp.htm");
    for (const bool browser : {true, false}) {
        KTest::CFakeShell shell;
        shell.webWorks = browser;
        KTest::CRecordingNotifier notifier;
        EXPECT_EQ(OpenHelpPage(QStringLiteral("abp"), shell, notifier), browser);
        EXPECT_EQ(shell.opened, QStringList{address});
        EXPECT_EQ(notifier.messages,
                  browser ? QStringList()
                          : QStringList{QStringLiteral("No program on this computer could open the help page\n")
                                        + address});
    }
}

// The help site is a setting; an address without the closing "/" gets one, blanks around it
// do not count, and an empty value means the built-in address.
TEST(HelpPage, SiteComesFromTheSettings)
{
    KTest::CTempHome home;
    const struct
    {
        QString stored;
        QString page;
    } cases[] = {
        {QStringLiteral("https://help.example.org/kelvo/"), QStringLiteral("https://help.example.org/kelvo/data/help/kelvo.htm")},
        {QStringLiteral(" file:///srv/help "), QStringLiteral("file:///srv/help/data/help/kelvo.htm")},
        {QString(), QString(KConst::HelpSiteAddress) + QStringLiteral("data/help/kelvo.htm")},
    };
    for (const auto &c : cases) {
        CAppSettings().WriteString(CAppSettings::HelpSite, c.stored);
        EXPECT_EQ(HelpPageAddress(QStringLiteral("kelvo")), c.page) << c.stored.toStdString();
    }
}

} // namespace
