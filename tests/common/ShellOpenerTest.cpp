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
    // did; the address is handed over either way, and only the refusal is told.
    struct Case
    {
        const char *body;
        bool refused;
    } cases[] = {
        {"exit 0", false},
        {"exit 3", true},
    };
    const QUrl address(QStringLiteral("https://help.example/page.htm"));
    for (const Case &c : cases) {
        CFakeOpenerProgram program(c.body);
        CDesktopShellOpener opener;
        QList<QUrl> failed;
        opener.SetFailure([&failed](const QUrl &url) { failed.append(url); });
        EXPECT_TRUE(opener.OpenUrl(address)) << c.body;
        ASSERT_TRUE(KTest::ProcessEventsUntil([&] { 
            return opener.Working() == 0 && !program.Argument().isEmpty() && (!c.refused || !failed.isEmpty());
        }))
            << c.body;
        EXPECT_EQ(failed, c.refused ? QList<QUrl>{address} : QList<QUrl>{}) << c.body;
        EXPECT_EQ(program.Argument(), address.toString()) << c.body;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(DesktopShellOpener, TheOpenerIsNotWaitedForAndItsRefusalIsToldWhenItComes)
{
    // The opener searches until the test opens the gate, then finds nothing. The address is
    // handed over at once, the program shows itself busy meanwhile, and the refusal is told as
    // soon as the opener ends, after the busy pointer went.
    CFakeOpenerProgram program("wait_gate; exit 3");
    CDesktopShellOpener opener;
    QStringList told;
    opener.SetFailure([&told](const QUrl &url) { told.append(QStringLiteral("refused ") + url.toString()); });
    opener.SetBusy([&told](bool busy) { told.append(busy ? QStringLiteral("busy") : QStringLiteral("idle")); });
    const QUrl address(QStringLiteral("https://help.example/page.htm"));
    EXPECT_TRUE(opener.OpenUrl(address));
    EXPECT_FALSE(program.Ended()) << "the opener's end is not waited for";
    EXPECT_EQ(told, QStringList{QStringLiteral("busy")});
    program.OpenGate();
    EXPECT_TRUE(KTest::ProcessEventsUntil([&told] { return told.size() == 3; }));
    EXPECT_EQ(told, (QStringList{QStringLiteral("busy"), QStringLiteral("idle"),
                                 QStringLiteral("refused https://help.example/page.htm")}));
    EXPECT_EQ(opener.Working(), 0);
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
    ASSERT_TRUE(KTest::ProcessEventsUntil([&] { return opener.Working() == 0 && !program.Argument().isEmpty(); }));
    EXPECT_EQ(program.Argument(), path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    opener.SetFailure([&late](const QUrl &url) { late.append(url); });
    EXPECT_FALSE(opener.OpenUrl(QUrl::fromLocalFile(path)));
    EXPECT_TRUE(program.Argument().isEmpty());
    EXPECT_TRUE(late.isEmpty());
}
