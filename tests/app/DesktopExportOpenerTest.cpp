#include "app/DesktopExportOpener.h"

#include "tests/support/FakeShell.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Export files are handed to the desktop as local file addresses, relative paths made whole;
// the answer is the desktop's.
TEST(DesktopExportOpenerTest, HandsTheFileToTheDesktop)
{
    KTest::CFakeShell shell;
    shell.readableSuffixes = {QStringLiteral("xlsx")};
    CDesktopExportOpener opener(&shell);

    EXPECT_TRUE(opener.OpenFile(QStringLiteral("/tmp/out/report 1.xlsx")));
    EXPECT_FALSE(opener.OpenFile(QStringLiteral("map.dat")));
    EXPECT_FALSE(opener.OpenFile(QString()));
    EXPECT_EQ(shell.opened,
              (QStringList{QStringLiteral("file:///tmp/out/report 1.xlsx"),
                           QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("map.dat"))).toString()}));
}

// A late failure of the desktop names an export as saved; other files are not exports.
TEST(DesktopExportOpenerTest, RemembersTheFilesItHandedOver)
{
    KTest::CFakeShell shell;
    CDesktopExportOpener opener(&shell);
    opener.OpenFile(QStringLiteral("late.xlsx"));
    EXPECT_TRUE(CDesktopExportOpener::IsExportFile(QDir::current().absoluteFilePath(QStringLiteral("late.xlsx"))));
    EXPECT_FALSE(CDesktopExportOpener::IsExportFile(QStringLiteral("/tmp/survey.pdf")));
}

} // namespace
