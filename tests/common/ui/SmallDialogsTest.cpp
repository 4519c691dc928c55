#include "common/BusyPulse.h"
#include "common/KelvoError.h"
#include "common/ui/BusyAnimationDlg.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/FolderBrowser.h"
#include "common/ui/ProgressDlg.h"
#include "common/ui/QtUserNotifier.h"
#include "common/ui/TextPromptDlg.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {

// A window with a button and a text field that counts what reaches it.
struct OtherWindow
{
    OtherWindow()
    {
        button.setObjectName(QStringLiteral("other"));
        button.resize(80, 30);
        button.show();
        QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
        edit.show();
    }
    void PostUserInput()
    {
        const QPointF at(10, 10);
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, button.mapToGlobal(at),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, at, button.mapToGlobal(at),
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                         QStringLiteral("a")));
    }
    QPushButton button{QStringLiteral("Other")};
    QLineEdit edit;
    int clicks = 0;
};

// Stands for a report computing on the user-interface thread: it only pulses, 5 ms apart, until
// what the test waits for has happened, however long the busy window's ticks take to come on a
// busy machine. False when the hang guard ran out first.
bool WorkUntil(const std::function<bool()> &done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
        if (guard.elapsed() > KTest::kHangGuardMs)
            return false;
        QThread::msleep(5);
        KBusy::Pulse();
    }
    return true;
}

class ScriptedBrowser : public CFolderBrowser
{
public:
    QStringList answers; // an empty answer is a cancel
protected:
    bool AskUser(const QString &, QString &folder) override
    {
        folder = answers.isEmpty() ? QString() : answers.takeFirst();
        return !folder.isEmpty();
    }
};

} // namespace

TEST(BusyAnimationDlg, PaintsWhileWorkRunsAndKeepsInputFromOtherWindows)
{
    OtherWindow other;
    QCoreApplication::processEvents();
    {
        CBusyAnimationDlg busy(QStringLiteral("Computing..."), CBusyAnimationDlg::ComputingAnimation);
        EXPECT_TRUE(busy.isVisible());
        EXPECT_EQ(busy.windowTitle(), QStringLiteral("Computing..."));
        EXPECT_EQ(busy.findChild<QLabel *>(QStringLiteral("caption"))->text(), QStringLiteral("Computing..."));
        EXPECT_EQ(busy.windowModality(), Qt::ApplicationModal);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // The user clicks and types once the picture has been repainted, and the work goes on
        // until it has been repainted twice more and has turned.
        const CBusyIndicator *picture = busy.Indicator();
        const int paintsBefore = picture->PaintCount();
        const int frameBefore = picture->Frame();
        bool inputGiven = false;
        EXPECT_TRUE(WorkUntil([&] {
            if (!inputGiven && picture->PaintCount() > paintsBefore) {
                other.PostUserInput();
                inputGiven = true;
            }
            return inputGiven && picture->PaintCount() > paintsBefore + 2 && picture->Frame() != frameBefore;
        })) << "the picture repaints during the work";
        EXPECT_EQ(other.clicks, 0);

        busy.close();
        EXPECT_TRUE(busy.isVisible()) << "the user cannot close it while the work runs";
        other.PostUserInput(); // arrives after the last pulse, before the work ends
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(other.clicks, 0) << "input given while busy is not acted on afterwards";
    EXPECT_TRUE(other.edit.text().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Not busy any more: pulses do nothing and input reaches the window again.
    KBusy::Pulse();
    other.PostUserInput();
    QCoreApplication::processEvents();
    EXPECT_EQ(other.clicks, 1);
    EXPECT_EQ(other.edit.text(), QStringLiteral("a"));
}

TEST(BusyAnimationDlg, WindowOpenedDuringTheWorkStaysUsable)
{
    CBusyAnimationDlg busy(QStringLiteral("Computing..."), CBusyAnimationDlg::ComputingAnimation);
    int answer = -1;
    // A message the work shows from inside a pulse: the user must be able to answer it.
    QTimer::singleShot(0, [&] {
        QDialog question;
        question.setWindowModality(Qt::ApplicationModal);
        auto *yes = new QPushButton(QStringLiteral("Yes"), &question);
        QObject::connect(yes, &QPushButton::clicked, &question, &QDialog::accept);
        QTimer::singleShot(20, yes, [yes, &question] {
            const QPointF at(5, 5);
            QCoreApplication::postEvent(yes, new QMouseEvent(QEvent::MouseButtonPress, at, yes->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(yes, new QMouseEvent(QEvent::MouseButtonRelease, at, yes->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            // Delivered after the click: a question the click did not answer ends otherwise.
            QMetaObject::invokeMethod(
                &question,
                [&question] {
                    if (question.isVisible())
                        question.done(5);
                },
                Qt::QueuedConnection);
        });
        answer = question.exec();
    });
    EXPECT_TRUE(WorkUntil([&answer] { return answer != -1; }));
    EXPECT_EQ(answer, QDialog::Accepted);
}

TEST(BusyAnimationDlg, NestedBusyWindowsGiveThePulseBack)
{
    CBusyAnimationDlg outer(QStringLiteral("Loading Data..."), CBusyAnimationDlg::LoadingAnimation);
    {
        CBusyAnimationDlg inner(QStringLiteral("Computing..."), CBusyAnimationDlg::ComputingAnimation);
        const int innerFrame = inner.Indicator()->Frame();
        EXPECT_TRUE(WorkUntil([&] { return inner.Indicator()->Frame() != innerFrame; }));
    }
    const int frame = outer.Indicator()->Frame();
    EXPECT_TRUE(WorkUntil([&] { return outer.Indicator()->Frame() != frame; })) << "the outer window animates again";
}

TEST(ProgressDlg, StepsThroughItsRange)
{
    CProgressDlg progress(QStringLiteral("Computing..."), 0, 3);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Computing..."));
    EXPECT_EQ(progress.Minimum(), 0);
    EXPECT_EQ(progress.Maximum(), 3);
    const int expected[] = {1, 2, 3, 0};
    for (int value : expected) {
        progress.StepIt();
        EXPECT_EQ(progress.Value(), value);
    }
}

TEST(TextPromptDlg, OkGivesTheTextAndCancelNothing)
{
    for (bool ok : {true, false}) {
        CTextPromptDlg prompt;
        prompt.SetCaption(QStringLiteral("Enter Project Name"));
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Enter Project Name"));
        EXPECT_EQ(prompt.findChild<QLabel *>(QStringLiteral("prompt"))->text(), QStringLiteral("Enter Project Name:"));
        prompt.show();
        prompt.findChild<QLineEdit *>(QStringLiteral("answer"))->setText(QStringLiteral("Spring plan"));
        prompt.findChild<QPushButton *>(ok ? QStringLiteral("ok") : QStringLiteral("cancel"))->click();
        EXPECT_EQ(prompt.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(prompt.GetText(), ok ? QStringLiteral("Spring plan") : QString());
    }
    CTextPromptDlg untitled;
    const QString title = untitled.windowTitle();
    untitled.SetCaption(QString());
    EXPECT_EQ(untitled.windowTitle(), title);
}

TEST(FolderBrowser, FolderOnlyAfterASuccessfulRun)
{
    ScriptedBrowser browser;
    const QString message = QStringLiteral("Need to Run Dialog Before Retrieving Folder!");
    try {
        browser.GetFolder();
        FAIL() << "no run yet";
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), message);
    }
    browser.answers = {QStringLiteral("/data/surveys/"), QString()};
    EXPECT_TRUE(browser.Run(QStringLiteral("Pick")));
    EXPECT_EQ(browser.GetFolder(), QStringLiteral("/data/surveys"));
    EXPECT_FALSE(browser.Run(QStringLiteral("Pick")));
    EXPECT_THROW(browser.GetFolder(), CKelvoError) << "a cancelled run leaves no folder to give";
}

// A short message ("End of Report") still gets a box titled with the program's name and wide
// enough for a title bar to show that name beside its buttons.
TEST(QtUserNotifier, ShortMessageBoxHasRoomForItsTitle)
{
    CQtUserNotifier notifier;
    QString title;
    int width = 0, titleWidth = 0;
    QTimer::singleShot(50, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            title = box->windowTitle();
            width = box->width();
            titleWidth = box->fontMetrics().horizontalAdvance(title);
            box->close();
        }
    });
    notifier.ShowMessage(QStringLiteral("End of Report"));
    EXPECT_EQ(title, QStringLiteral("Kelvo"));
    EXPECT_GE(width, titleWidth + 160);
}

// A message box centres over its parent's window when that is on screen, and over the screen
// when there is no parent or the parent is not shown yet (never at a corner).
TEST(QtUserNotifier, MessageBoxIsCentredOverItsShownParentOrTheScreen)
{
    QWidget shown;
    shown.setGeometry(300, 200, 400, 300);
    shown.show();
    QWidget hidden;
    hidden.resize(400, 300);
    const QPoint screenCentre = QApplication::primaryScreen()->availableGeometry().center();
    const struct
    {
        const char *name;
        QWidget *parent;
        QPoint centre;
    } cases[] = {{"shown parent", &shown, shown.frameGeometry().center()},
                 {"parent not shown yet", &hidden, screenCentre},
                 {"no parent", nullptr, screenCentre}};
    for (const auto &c : cases) {
        CQtUserNotifier notifier(c.parent);
        QRect seen;
        QTimer::singleShot(50, [&seen] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                seen = box->frameGeometry();
                box->close();
            }
        });
        notifier.ShowMessage(QStringLiteral("Failed to Load: /data/BAD105.kelvo"));
        ASSERT_TRUE(seen.isValid()) << c.name;
        EXPECT_LE((seen.center() - c.centre).manhattanLength(), 4) << c.name;
    }
}
