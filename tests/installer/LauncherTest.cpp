#include "installer/DesktopLauncher.h"
#include "installer/Installation.h"
#include "tests/installer/FakeDistribution.h"
#include "tests/support/EventWait.h"

#include <QProcess>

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
        // A "%" also sends the path through env, as the first word is looked for unexpanded.
        {"/100%/%f", R"(/usr/bin/env "/100%%/%%f")"},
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

// Runs desktop-file-validate on a launcher; its complaints, empty when it has none.
QString ValidatorComplaints(const QString &launcher)
{
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {launcher});
    if (!validate.waitForFinished(KTest::kHangGuardMs))
        return QStringLiteral("desktop-file-validate did not run (scripts/deps.sh installs it)");
    const QString output = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
    return validate.exitCode() == 0 && !output.contains(QLatin1String("error:")) ? QString() : output;
}

TEST_F(CFakeDistribution, LaunchersForBothProgramsInAnAwkwardFolder)
{
    // Installation folders with a blank, quotes, "$", "%" and a backslash in their names.
    struct Case { const char *folder; const char *escaped; const char *exec; };
    const Case cases[] = {
        // By hand: inside the quotes " becomes \", $ becomes \$, % becomes %%, \ four.
        {R"(inst "a" $HOME 100% b\c)", R"(inst \\"a\\" \\$HOME 100%% b\\\\c)",
         R"(/usr/bin/env "%1%2")"},
        {R"(my 'kelvo' $x)", R"(my 'kelvo' \\$x)", R"("%1%2")"},
    };
    for (const Case &c : cases) {
        const QString folder = Path(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        m_installation.SetInstallFolder(folder);
        for (const char *program : {"kelvo32", "qdrl32"})
            ASSERT_EQ(m_installation.InstallProgram(QLatin1String(program)), KProgramCopy::Installed);

        m_installation.CreateShortcuts(Path("desktop"));

        const QString escaped = m_root.path() + QLatin1Char('/') + QString::fromUtf8(c.escaped) + QLatin1Char('/');
        // The Path value is a plain key file string: only the backslash is doubled.
        const QString path = QString(folder).replace(QLatin1String("\\"), QLatin1String("\\\\"));
        const struct { const char *file; const char *name; const char *comment; const char *program; } launchers[] = {
            {"desktop/Corvane.desktop", "Corvane", "Corvane audience survey reports", "kelvo32.exe"},
            // "Qdrl32.exe" names the installed "qdrl32.exe".
            {"desktop/Quadrell.desktop", "Quadrell", "Quadrell cross-tabulations", "qdrl32.exe"},
        };
        for (const auto &l : launchers) {
            const QString expected =
                QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nComment=%2\nExec=%3\n"
                               "Path=%4\n")
                    .arg(QLatin1String(l.name), QLatin1String(l.comment),
                         QString::fromUtf8(c.exec).arg(escaped, QLatin1String(l.program)), path);
            EXPECT_EQ(QString::fromUtf8(Content(Path(l.file))), expected) << l.file;
            EXPECT_EQ(Mode(Path(l.file)), 0755u) << l.file;
            EXPECT_EQ(ValidatorComplaints(Path(l.file)), QString()) << l.file;
        }
        EXPECT_EQ(Entries(Path("desktop")), QStringList({"Corvane.desktop", "Quadrell.desktop"}));
    }
    EXPECT_TRUE(m_notifier.messages.isEmpty());
}

TEST_F(CFakeDistribution, LauncherStartsTheProgramInItsFolderWithTheIcon)
{
    // A launcher started through the shell's own parsing of Exec: the program runs, in the
    // installation folder. The program is a script that writes where it ran.
    const QString folder = Path(R"(inst "a" $HOME 100% b)");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/kelvo32.exe");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kWhereItRuns);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0755), 0);
    const QString icon = folder + QStringLiteral("/kelvo.svg");
    ASSERT_TRUE(CreateShortcut(program, Path("desktop/Corvane"), QStringLiteral("Corvane"), icon));
    const QString text = QString::fromUtf8(Content(Path("desktop/Corvane.desktop")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Icon=") + icon + QLatin1Char('\n'))) << qPrintable(text);
    EXPECT_EQ(ValidatorComplaints(Path("desktop/Corvane.desktop")), QString());

    if (!CanLaunch())
        GTEST_SKIP() << "gio is not installed";
    EXPECT_EQ(FolderLaunchedIn(Path("desktop/Corvane.desktop")), QFile::encodeName(folder));
}

TEST_F(CFakeDistribution, LauncherOfAMissingTargetIsToldAndNotMade)
{
    m_installation.MakeShortcut(Install() + QStringLiteral("kelvo32.exe"), Path("desktop/Corvane"),
                                QStringLiteral("Corvane"));
    EXPECT_EQ(m_notifier.messages,
              QStringList{Install() + QStringLiteral("kelvo32.exe does not exist!")});
    EXPECT_EQ(Entries(Path("desktop")), QStringList{"Quadrell 2.desktop"});
}

TEST_F(CFakeDistribution, LaunchersGoOnTheUsersDesktopMadeWhenMissing)
{
    m_installation.InstallProgram(QStringLiteral("kelvo32"));
    m_installation.InstallProgram(QStringLiteral("qdrl32"));
    const QString desktop = QDir::homePath() + QStringLiteral("/Desktop/");
    QDir(desktop).removeRecursively();
    m_installation.CreateShortcuts();
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("Corvane.desktop")));
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("Quadrell.desktop")));
    QDir(desktop).removeRecursively();
}

} // namespace
