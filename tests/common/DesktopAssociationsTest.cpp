#include "common/DesktopAssociations.h"

#include "tests/support/FakeDesktop.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kSpreadsheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// Which programs the desktop finds for a type, from the entries installed and the user's
// mimeapps.list: a program counts when it claims the type, an alias of it or a type it is a
// kind of, runs (not hidden, its program installed), and no list took it away; a list can
// also give the type a program that does not claim it.
TEST(DesktopAssociations, AProgramOpensATypeWhenItClaimsItRunsAndNoListTookItAway)
{
    const struct
    {
        const char *what;
        QByteArray claims;
        QByteArray more;
        QByteArray list;
        QByteArray type;
        bool expected;
    } cases[] = {
        {"nothing installed", "", "", "", "application/pdf", false},
        {"a reader of the type", "application/pdf;", "", "", "application/pdf", true},
        {"a reader of other types", "image/png;text/html;", "", "", "application/pdf", false},
        {"a hidden reader", "application/pdf;", "Hidden=true\n", "", "application/pdf", false},
        {"a reader not installed (TryExec)", "application/pdf;", "TryExec=kelvo-no-such-reader\n", "",
         "application/pdf", false},
        {"a reader taken away by the user's list", "application/pdf;", "",
         "[Removed Associations]\napplication/pdf=reader.desktop;\n", "application/pdf", false},
        {"a reader given the type by the user's list", "text/plain;", "",
         "[Added Associations]\napplication/pdf=reader.desktop;\n", "application/pdf", true},
        {"a default in the list that is not installed", "", "",
         "[Default Applications]\napplication/pdf=missing.desktop\n", "application/pdf", false},
        {"an archive program for a workbook", "application/zip;", "", "", kSpreadsheet, true},
        {"a program for any file", "application/octet-stream;", "", "", "application/pdf", false},
        {"a reader of the type's alias", "application/x-pdf;", "", "", "application/pdf", true},
    };
    for (const auto &c : cases) {
        KTest::CFakeDesktop desktop;
        if (!c.claims.isEmpty() || !c.more.isEmpty())
            desktop.AddProgram(QStringLiteral("reader.desktop"), c.claims, c.more);
        if (!c.list.isEmpty())
            KTest::CFakeDesktop::Write(desktop.ConfigHome() + QStringLiteral("/mimeapps.list"), c.list);
        EXPECT_EQ(CDesktopAssociations::HasProgramForType(QString::fromLatin1(c.type)), c.expected) << c.what;
    }
}

// Entries in sub-folders have ids with "-" for the folder separator; an entry of the user's
// folder hides the system's entry of the same id.
TEST(DesktopAssociations, UsersEntryHidesTheSystemsEntryOfTheSameId)
{
    KTest::CFakeDesktop desktop;
    const QString system = qEnvironmentVariable("XDG_DATA_DIRS") + QStringLiteral("/applications/");
    KTest::CFakeDesktop::Write(system + QStringLiteral("office/calc.desktop"),
                               "[Desktop Entry]\nType=Application\nExec=/bin/sh\nMimeType=" + kSpreadsheet + ";\n");
    EXPECT_EQ(CDesktopAssociations::ProgramsFor({QString::fromLatin1(kSpreadsheet)}),
              QStringList{QStringLiteral("office-calc.desktop")});
    desktop.AddProgram(QStringLiteral("office-calc.desktop"), kSpreadsheet + ";", "Hidden=true\n");
    EXPECT_TRUE(CDesktopAssociations::ProgramsFor({QString::fromLatin1(kSpreadsheet)}).isEmpty());
}

// A file's type comes from its name: a PDF document with a reader of PDF installed, a
// workbook without any program for it.
TEST(DesktopAssociations, FilesAreAskedAboutByTheirType)
{
    KTest::CFakeDesktop desktop;
    desktop.AddProgram(QStringLiteral("reader.desktop"), "application/pdf;");
    EXPECT_TRUE(CDesktopAssociations::HasProgramFor(QStringLiteral("/nowhere/CDB124.pdf")));
    EXPECT_FALSE(CDesktopAssociations::HasProgramFor(QStringLiteral("/nowhere/Ranker Report.xlsx")));
}

} // namespace
