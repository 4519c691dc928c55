#include "common/ShellOpener.h"
#include "tests/support/EventWait.h"

#include "tests/support/FakeDesktop.h"
#include "tests/support/FakeOpenerProgram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

using KTest::CFakeOpenerProgram;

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

TEST(DesktopShellOpener, TheOpenerIsNotWaitedForAndTheBusyPointerLastsUntilItsRefusal)
{
    // The opener searches until the test opens the gate, then finds nothing. The address is
    // handed over at once and the program shows itself busy meanwhile, however long the
    // search (here longer than a viewer takes to come up); the pointer goes as the opener
    // ends, just before its refusal is told.
    CFakeOpenerProgram program("wait_gate; exit 3");
    CDesktopShellOpener opener;
    QStringList told;
    opener.SetFailure([&told](const QUrl &url) { told.append(QStringLiteral("refused ") + url.toString()); });
    opener.SetBusy([&told](bool busy) { told.append(busy ? QStringLiteral("busy") : QStringLiteral("idle")); });
    const QUrl address(QStringLiteral("https://help.example/page.htm"));
    EXPECT_TRUE(opener.OpenUrl(address));
    EXPECT_FALSE(program.Ended()) << "the opener's end is not waited for";
    EXPECT_EQ(told, QStringList{QStringLiteral("busy")});
    QElapsedTimer searching;
    searching.start();
    KTest::ProcessEventsUntil([&searching] { return searching.elapsed() > 3000; });
    EXPECT_EQ(told, QStringList{QStringLiteral("busy")}) << "busy while the opener searches";
    program.OpenGate();
    EXPECT_TRUE(KTest::ProcessEventsUntil([&told] { return told.size() == 3; }));
    EXPECT_EQ(told, (QStringList{QStringLiteral("busy"), QStringLiteral("idle"),
                                 QStringLiteral("refused https://help.example/page.htm")}));
    EXPECT_EQ(opener.Working(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DesktopShellOpener, TheBusyPointerGoesWhenAnotherProgramTakesTheFocus)
{
    // A window of another program becomes the active one while the opener runs: the viewer
    // came up (an opener that shows the page in the foreground runs on as long as the viewer)
    // or the user went to another program. The pointer goes then; a refusal that still comes
    // is told, and the pointer is not told to go twice.
    CFakeOpenerProgram program("wait_gate; exit 3");
    CDesktopShellOpener opener;
    QStringList told;
    opener.SetFailure([&told](const QUrl &url) { told.append(QStringLiteral("refused ") + url.toString()); });
    opener.SetBusy([&told](bool busy) { told.append(busy ? QStringLiteral("busy") : QStringLiteral("idle")); });
    EXPECT_TRUE(opener.OpenUrl(QUrl(QStringLiteral("https://help.example/page.htm"))));
    EXPECT_EQ(told, QStringList{QStringLiteral("busy")});
    // What the desktop tells the program when another program's window became the active one.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(told, (QStringList{QStringLiteral("busy"), QStringLiteral("idle")}));
    EXPECT_EQ(opener.Working(), 0);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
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
