#include "common/ShellOpener.h"
#include "tests/support/EventWait.h"

#include "tests/support/FakeDesktop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Puts a stand-in for the desktop's opener program first on the search path for the life of
// the object; the stand-in runs the shell script given and records its argument. In the
// script, "wait_gate" waits until the test opens the gate.
class CFakeOpenerProgram
{
public:
    explicit CFakeOpenerProgram(const QByteArray &body) : m_savedPath(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nhere=\"$(dirname \"$0\")\"\nprintf '%s' \"$1\" > \"$here/argument\"\n"
                     "wait_gate() { while [ ! -e \"$here/gate\" ]; do sleep 0.05; done; }\n"
                     + body + "\ntouch \"$here/ended\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_savedPath);
    }
    ~CFakeOpenerProgram() { qputenv("PATH", m_savedPath); }

    // True once the script ran to its end (a script that exits early never says so).
    bool Ended() const { return QFile::exists(m_dir.filePath(QStringLiteral("ended"))); }
    void OpenGate() const { QFile(m_dir.filePath(QStringLiteral("gate"))).open(QIODevice::WriteOnly); }

    QString Argument() const
    {
        QFile file(m_dir.filePath(QStringLiteral("argument")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedPath;
};

} // namespace

TEST(DesktopShellOpener, TheOpenersExitStatusSaysWhetherTheAddressWasOpened)
{
    // The opener program ends with status 3 when no program can show the address, 0 when one
    // did; its end is waited for.
    struct Case
    {
        const char *body;
        bool opened;
    } cases[] = {
        {"exit 0", true},
        {"exit 3", false},
    };
    for (const Case &c : cases) {
        CFakeOpenerProgram program(c.body);
        CDesktopShellOpener opener;
        EXPECT_EQ(opener.OpenUrl(QUrl(QStringLiteral("https://help.example/page.htm"))), c.opened) << c.body;
        EXPECT_EQ(program.Argument(), QStringLiteral("https://help.example/page.htm")) << c.body;
    }
}

TEST(DesktopShellOpener, AnOpenerStillRunningCountsAsOpenedAndIsToldWhenItGivesUpLater)
{
    // Still searching at the end of the wait (it waits for the gate), the opener finds nothing
    // at last; the process object goes once it has ended.
    CFakeOpenerProgram program("wait_gate; exit 3");
    CDesktopShellOpener opener;
    QList<QUrl> failed;
    opener.SetLateFailure([&failed](const QUrl &url) { failed.append(url); });
    const QUrl address(QStringLiteral("https://help.example/page.htm"));
    EXPECT_TRUE(opener.OpenUrl(address));
    EXPECT_FALSE(program.Ended()) << "the opener's end is not waited for";
    EXPECT_TRUE(failed.isEmpty());
    program.OpenGate();
    EXPECT_TRUE(KTest::ProcessEventsUntil([&failed] { return !failed.isEmpty(); }));
    EXPECT_EQ(failed, QList<QUrl>{address});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DesktopShellOpener, LocalFilesArePassedAsTheirPath)
{
    KTest::CFakeDesktop desktop;
    desktop.AddProgram(QStringLiteral("calc.desktop"),
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;");
    CFakeOpenerProgram program("exit 0");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Media Report.xlsx"));
    CDesktopShellOpener opener;
    EXPECT_TRUE(opener.OpenUrl(QUrl::fromLocalFile(path)));
    EXPECT_EQ(program.Argument(), path);
}

// A file of a type that no installed program opens is refused without asking the opener
// (which would search on for seconds); an opener that would have succeeded is never run.
TEST(DesktopShellOpener, AFileNoProgramOpensIsRefusedWithoutTheOpener)
{
    KTest::CFakeDesktop desktop;
    desktop.AddProgram(QStringLiteral("calc.desktop"),
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;");
    CFakeOpenerProgram program("exit 0");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CDB124.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    CDesktopShellOpener opener;
    QList<QUrl> late;
    opener.SetLateFailure([&late](const QUrl &url) { late.append(url); });
    EXPECT_FALSE(opener.OpenUrl(QUrl::fromLocalFile(path)));
    EXPECT_TRUE(program.Argument().isEmpty());
    EXPECT_TRUE(late.isEmpty());
}
