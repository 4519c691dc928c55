#include "installer/DesktopLauncher.h"
#include "installer/Installation.h"
#include "tests/installer/FakeDistribution.h"

namespace {

using KTest::CFakeDistribution;

TEST(DesktopLauncher, ExecValueQuotesAndEscapesThePath)
{
    // Worked by hand: inside the quotes " ` $ \ get a backslash and % is doubled; then every
    // backslash is doubled and line feed, tab and carriage return are written \n, \t, \r as
    // the key file's string rule asks.
    struct Case { const char *path; const char *exec; };
    const Case cases[] = {
        {"/opt/kelvo/kelvo32.exe", R"("/opt/kelvo/kelvo32.exe")"},
        {"/a b/x", R"("/a b/x")"},
        {"/a\"b/x", R"("/a\\"b/x")"},
        {"/a`b/x", R"("/a\\`b/x")"},
        {"/$HOME/x", R"("/\\$HOME/x")"},
        {"/a\\b/x", R"("/a\\\\b/x")"},
        {"/100%/%f", R"("/100%%/%%f")"},
        {"/a;b'c&d|e/x", R"("/a;b'c&d|e/x")"},
        {"/a\nb\tc\rd/x", R"("/a\nb\tc\rd/x")"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> exec = LauncherExecValue(QString::fromUtf8(c.path));
        ASSERT_TRUE(exec.has_value()) << c.path;
        EXPECT_EQ(*exec, QString::fromUtf8(c.exec)) << c.path;
    }
    // A control character that a key file string cannot carry gives no launcher.
    EXPECT_FALSE(LauncherExecValue(QStringLiteral("/a\x01" "b/x")).has_value());
    EXPECT_FALSE(CreateShortcut(QStringLiteral("/a\x01" "b/x"), QDir::tempPath() + "/x", "d"));
}

TEST_F(CFakeDistribution, LaunchersForBothProgramsInAnAwkwardFolder)
{
    // An installation folder with a blank, a quote, "$", "%" and a backslash in its name.
    const QString folder = Path(R"(inst "a" $HOME 100% b\c)");
    ASSERT_TRUE(QDir().mkpath(folder));
    m_installation.SetInstallFolder(folder);
    m_installation.InstallProgram(QStringLiteral("kelvo32"));
    m_installation.InstallProgram(QStringLiteral("qdrl32"));

    m_installation.CreateShortcuts(Path("desktop"));

    // The escaped folder, by hand: "a" becomes \\"a\\", $ becomes \\$, % becomes %%, \ four.
    const QString escaped = m_root.path() + QStringLiteral(R"(/inst \\"a\\" \\$HOME 100%% b\\\\c/)");
    const struct { const char *file; const char *name; const char *program; } launchers[] = {
        {"desktop/Corvane.desktop", "Corvane", "kelvo32.exe"},
        // "Qdrl32.exe" names the installed "qdrl32.exe".
        {"desktop/Quadrell.desktop", "Quadrell", "qdrl32.exe"},
    };
    for (const auto &l : launchers) {
        const QString expected = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\n"
                                                "Comment=%1 for Windows\nExec=\"%2%3\"\n")
                                     .arg(QLatin1String(l.name), escaped, QLatin1String(l.program));
        EXPECT_EQ(QString::fromUtf8(Content(Path(l.file))), expected) << l.file;
        EXPECT_EQ(Mode(Path(l.file)), 0755u) << l.file;
    }
    EXPECT_EQ(Entries(Path("desktop")), QStringList({"Corvane.desktop", "Quadrell.desktop"}));
    EXPECT_TRUE(m_notifier.messages.isEmpty());
}

TEST_F(CFakeDistribution, MissingTargetIsToldAndTheNextLauncherIsStillMade)
{
    m_installation.InstallProgram(QStringLiteral("qdrl32"));
    m_installation.CreateShortcuts(Path("desktop"));
    EXPECT_EQ(m_notifier.messages,
              QStringList{Install() + QStringLiteral("kelvo32.exe does not exist!")});
    EXPECT_EQ(Entries(Path("desktop")), QStringList{"Quadrell.desktop"});
}

TEST_F(CFakeDistribution, LaunchersGoOnTheUsersDesktopByDefault)
{
    m_installation.InstallProgram(QStringLiteral("kelvo32"));
    m_installation.InstallProgram(QStringLiteral("qdrl32"));
    const QString desktop = QDir::homePath() + QStringLiteral("/Desktop/");
    ASSERT_TRUE(QDir().mkpath(desktop));
    m_installation.CreateShortcuts();
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("Corvane.desktop")));
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("Quadrell.desktop")));
    QDir(desktop).removeRecursively();
}

} // namespace
