/*
 * Checks path handling. CPathName takes a path apart, MatchesWildcard matches names against
 * patterns under two rules, and CFileTitleList and CFileList list a folder's files through
 * patterns. ResolvePathCase maps a path to the entries on disk whose names differ only in case,
 * and GetProgramFilePath places names beside the program. The FolderListing fixture creates empty
 * files in a temporary folder, which each test then lists.
 */
#include "common/FileList.h"
#include "common/FileTitleList.h"
#include "common/PathName.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(PathName, TakesPathsApart)
{
    struct Case { const char *path; const char *extension; const char *withHdm; const char *folder; const char *title; };
    // The extension runs from the last dot to the end, even across a slash: "/old.dir/abc" gives
    // ".dir/abc", but its title is still "abc" and ".hdm" is appended. With no dot the whole path
    // is the extension, and "/data/a.b.c" gives ".c" with the title "a.b".
    const Case cases[] = {
        {"/data/abc.kelvo", ".kelvo", "/data/abc.hdm", "/data/", "abc"},
        {"/old.dir/abc", ".dir/abc", "/old.dir/abc.hdm", "/old.dir/", "abc"},
        {"abc", "abc", "abc.hdm", "", "abc"},
        {"/data/a.b.c", ".c", "/data/a.b.hdm", "/data/", "a.b"},
        {"/data/", "/data/", "/data/.hdm", "/data/", ""},
    };
    for (const Case &c : cases) {
        const CPathName p(QString::fromLatin1(c.path));
        EXPECT_EQ(p.GetExtension(), QLatin1String(c.extension)) << c.path;
        EXPECT_EQ(p.WithExtension(QStringLiteral("hdm")), QLatin1String(c.withHdm)) << c.path;
        EXPECT_EQ(p.GetFolder(), QLatin1String(c.folder)) << c.path;
        EXPECT_EQ(p.GetTitle(), QLatin1String(c.title)) << c.path;
    }
}

TEST(PathName, Wildcards)
{
    struct Case { const char *name; const char *pattern; bool matches; };
    const Case cases[] = {
        {"abc.ums", "*.ums", true},  {"ABC.UMS", "*.ums", true}, {"abc.umsx", "*.ums", false},
        {"ABC2005.kelvo", "abc????.kelvo", true}, {"ABC205.kelvo", "abc????.kelvo", false},
        {"x", "*", true}, {"", "*", true}, {"a[1].txt", "a[1].*", true}, {"a1.txt", "a[1].*", false},
        {"aXbXc", "a*b*c", true}, {"abcb", "a*b", true}, {"abca", "a*b", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MatchesWildcard(QLatin1String(c.name), QLatin1String(c.pattern)), c.matches)
            << c.name << " " << c.pattern;

    // With an optional extension a final ".*" may also stand for nothing; the plain rule
    // needs the dot.
    struct DotCase { const char *name; const char *pattern; bool plain; bool optional; };
    // Under OptionalExtension a final ".*" also matches a name without a dot. "abc0301.k*" still
    // needs one, and extra characters before the dot fail under both rules.
    const DotCase dotCases[] = {
        {"abcmap", "abc*.*", false, true},        {"abc.mkt", "abc*.*", true, true},
        {"abc0301", "abc0301.*", false, true},    {"abc0301.kelvo", "abc0301.*", true, true},
        {"abc0301x.kelvo", "abc0301.*", false, false}, {"abc0301x", "abc0301.*", false, false},
        {"abc0301", "abc0301.k*", false, false},
    };
    for (const DotCase &c : dotCases) {
        EXPECT_EQ(MatchesWildcard(QLatin1String(c.name), QLatin1String(c.pattern)), c.plain)
            << c.name << " " << c.pattern;
        EXPECT_EQ(MatchesWildcard(QLatin1String(c.name), QLatin1String(c.pattern),
                                  KWildcardRule::OptionalExtension),
                  c.optional)
            << c.name << " " << c.pattern;
    }
}

// QTemporaryDir removes its folder when the fixture is destroyed, so each test starts with an
// empty folder.
class FolderListing : public ::testing::Test
{
protected:
    // An ASSERT in a void helper returns from the helper only, and the test goes on.
    void Touch(const QString &name)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The trailing slash lets a pattern be appended directly.
    QString Folder() const { return m_dir.path() + QLatin1Char('/'); }
    QTemporaryDir m_dir;
};

TEST_F(FolderListing, TitleListsHoldEachUpperCasedNameOnce)
{
    for (const char *name : {"x.y.ums", "abc.ums", "ABC.uts", "other.txt"})
        Touch(QLatin1String(name));

    CFileTitleList stripped;
    stripped.SetStripExtension(true);
    // Both calls add to one list. Names are upper-cased and stripped from the first dot, so
    // "x.y.ums" becomes "X". "*.UTS" matches "ABC.uts" regardless of case, and "ABC" is kept once
    // although two files give it.
    stripped.AddMatching(Folder() + QStringLiteral("*.ums"));
    stripped.AddMatching(Folder() + QStringLiteral("*.UTS"));
    EXPECT_EQ(stripped, QStringList({"ABC", "X"}));

    CFileTitleList whole;
    // "?" lets one pattern take both .ums and .uts while leaving .txt out.
    whole.AddMatching(Folder() + QStringLiteral("*.u?s"));
    EXPECT_EQ(whole, QStringList({"ABC.UMS", "ABC.UTS", "X.Y.UMS"}));
    EXPECT_TRUE(whole.Contains(QStringLiteral("ABC.UMS")));
    // Contains compares with the case of the stored upper-case names, so the lower-case form is
    // not found.
    EXPECT_FALSE(whole.Contains(QStringLiteral("abc.ums")));

    CFileTitleList none;
    none.AddMatching(Folder() + QStringLiteral("*.zrp"));
    // A folder that does not exist adds nothing and raises no error.
    none.AddMatching(QStringLiteral("/no/such/folder/*.zrp"));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(FolderListing, FileListGivesLowerCasedNamesAndPathsThatOpen)
{
    for (const char *name : {"B.ums", "a.ums", "c.uts"})
        Touch(QLatin1String(name));
    QDir(m_dir.path()).mkdir(QStringLiteral("sub"));

    // Names come back lower-cased and sorted ignoring case. The folder "sub" does not match
    // "*.ums".
    const CFileList list(Folder() + QStringLiteral("*.ums"));
    EXPECT_EQ(list, QStringList({"a.ums", "b.ums"})); // name order, ignoring case
    EXPECT_EQ(list.GetFolder(), Folder());

    // Every entry, and the first two are real files, not "." and "..".
    const CFileList all(Folder() + QStringLiteral("*"));
    // GetFullPaths replaces the list's contents, so "stale" goes. The four paths are the three
    // files and "sub", and they keep their case on disk, such as "B.ums".
    QStringList paths{QStringLiteral("stale")};
    all.GetFullPaths(paths);
    EXPECT_EQ(paths.size(), 4);
    for (const QString &path : paths)
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
    EXPECT_TRUE(paths.contains(Folder() + QStringLiteral("B.ums")));

    const CFileList empty(Folder() + QStringLiteral("*.zrp"));
    EXPECT_TRUE(empty.isEmpty());
    // When nothing matches, the folder is empty as well.
    EXPECT_TRUE(empty.GetFolder().isEmpty());
}

TEST_F(FolderListing, ResolverFindsNamesDifferingOnlyInCase)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Surveys/Market"));
    Touch(QStringLiteral("Surveys/Market/ABC2005.kelvo"));
    Touch(QStringLiteral("Qdrl32.exe"));
    const QString base = Folder();

    struct Case { const char *asked; const char *found; };
    // Each component is matched to the entry on disk that differs from it only in case, and a
    // trailing slash is kept. If any component cannot be found, the path comes back as asked.
    const Case cases[] = {
        {"Surveys/Market/ABC2005.kelvo", "Surveys/Market/ABC2005.kelvo"},
        {"surveys/MARKET/abc2005.KELVO", "Surveys/Market/ABC2005.kelvo"},
        {"qdrl32.exe", "Qdrl32.exe"},
        {"SURVEYS/market/", "Surveys/Market/"},
        {"surveys/missing/abc2005.kelvo", "surveys/missing/abc2005.kelvo"}, // unchanged
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolvePathCase(base + QLatin1String(c.asked)), base + QLatin1String(c.found))
            << c.asked;
    EXPECT_EQ(ResolvePathCase(QString()), QString());
}

TEST(PathName, ProgramFilesLieBesideTheProgram)
{
    // The result is the program's folder, a slash and the name.
    EXPECT_EQ(GetProgramFilePath(QStringLiteral("footer.bmp")),
              QCoreApplication::applicationDirPath() + QStringLiteral("/footer.bmp"));
}

} // namespace
