#include "installer/DiscWaiter.h"
#include "installer/Installation.h"
#include "installer/SurveyRecord.h"
#include "tests/installer/FakeDistribution.h"

#include <QElapsedTimer>

namespace {

using KTest::CFakeDistribution;

// One scripted wait: how it ends, and the disc number file the drive shows afterwards
// (nullptr: no file).
struct WaitStep
{
    KDiscWait result;
    const char *cdId;
};

class CScriptedWaiter : public IDiscWaiter
{
public:
    CScriptedWaiter(QList<WaitStep> steps, std::function<void(const char *)> putDisc)
        : m_steps(std::move(steps)), m_putDisc(std::move(putDisc)) {}

    KDiscWait WaitForDevice() override
    {
        ++waits;
        if (m_steps.isEmpty()) {
            ADD_FAILURE() << "waited more often than scripted";
            return KDiscWait::CancelPressed;
        }
        const WaitStep step = m_steps.takeFirst();
        m_putDisc(step.cdId);
        return step.result;
    }

    int waits = 0;

private:
    QList<WaitStep> m_steps;
    std::function<void(const char *)> m_putDisc;
};

TEST_F(CFakeDistribution, DiscWaitEndsWhenTheSurveysDiscIsInTheDrive)
{
    const QString abort = QStringLiteral("This will abort the installation.  Are you sure?");
    const auto arrived = KDiscWait::DeviceArrived;
    const auto cancel = KDiscWait::CancelPressed;
    struct Case {
        const char *what;
        int surveyCd;
        QList<WaitStep> steps;
        QList<bool> answers;
        bool goOn;
        int currentAfter;
        int questions;
    };
    const Case cases[] = {
        {"already the current disc", 1, {}, {}, true, 1, 0},
        {"right disc", 2, {{arrived, "2\n"}}, {}, true, 2, 0},
        {"wrong then right", 2, {{arrived, "3\n"}, {arrived, "2\n"}}, {}, true, 2, 0},
        {"unreadable and empty disc numbers wait on", 2,
         {{arrived, nullptr}, {arrived, ""}, {arrived, "2"}}, {}, true, 2, 0},
        {"cancel not confirmed waits on", 2, {{cancel, "1\n"}, {arrived, "2\n"}}, {false}, true, 2, 1},
        {"cancel confirmed", 2, {{arrived, "1\n"}, {cancel, "1\n"}}, {true}, false, 1, 1},
    };
    for (const Case &c : cases) {
        Write("dist/cd.id", "1\r\n");
        CScriptedWaiter waiter(c.steps, [this](const char *cdId) {
            if (cdId)
                Write("dist/cd.id", cdId);
            else
                QFile::remove(Dist() + QStringLiteral("cd.id"));
        });
        KTest::CRecordingNotifier notifier;
        notifier.answers = c.answers;
        CInstallation installation(notifier, waiter);
        installation.SetSourceFolder(Dist());
        const CSurveyRecord survey(QStringLiteral("S"), QStringLiteral("abc0301"), true, c.surveyCd);
        int current = 1;
        EXPECT_EQ(installation.WaitForSurveyCd(survey, current), c.goOn) << c.what;
        EXPECT_EQ(current, c.currentAfter) << c.what;
        EXPECT_EQ(waiter.waits, c.steps.size()) << c.what;
        EXPECT_EQ(notifier.questions, QStringList(c.questions, abort)) << c.what;
        EXPECT_TRUE(notifier.messages.isEmpty()) << c.what;
    }
}

TEST(VolumeWaiter, EndsWhenAVolumeThatWasNotThereAppears)
{
    // The volumes seen at each look. A volume leaving is no arrival, one coming back is.
    // Past the script a volume that was never there turns up, so a missed arrival shows in the
    // count instead of waiting for ever.
    QList<QStringList> looks = {
        {"/", "/media/cd"}, {"/", "/media/cd"}, {"/"}, {"/"}, {"/", "/media/cd"},
    };
    int count = 0;
    CVolumeWaiter waiter(1, [&looks, &count] {
        ++count;
        return looks.isEmpty() ? QStringList{"/", QStringLiteral("/late%1").arg(count)}
                               : looks.takeFirst();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(waiter.WaitForDevice(), KDiscWait::DeviceArrived);
    EXPECT_EQ(count, 5); // the list when it starts, then four looks
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
