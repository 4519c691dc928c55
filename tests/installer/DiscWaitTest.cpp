#include "installer/DiscWaiter.h"
#include "installer/Installation.h"
#include "installer/SurveyRecord.h"
#include "tests/installer/FakeDistribution.h"


namespace {

using KTest::CFakeDistribution;

// One look of a scripted wait: what the distribution folder's "cd.id" reads then (nullptr:
// no file, "=": unchanged), the volumes mounted since the wait began, or the user's Cancel.
struct WaitLook
{
    const char *cdId;
    QStringList newVolumes = {};
    bool cancel = false;
};

// Looks at the disc once per scripted look, as the wait window does on its timer, and ends
// when the disc is there or at a Cancel.
class CScriptedWaiter : public IDiscWaiter
{
public:
    CScriptedWaiter(QList<WaitLook> looks, std::function<void(const char *)> putDisc)
        : m_looks(std::move(looks)), m_putDisc(std::move(putDisc)) {}

    KDiscWait WaitForDisc(const CDiscRequest &request) override
    {
        ++waits;
        requests.append(request.disc);
        while (!m_looks.isEmpty()) {
            const WaitLook look = m_looks.takeFirst();
            if (look.cancel)
                return KDiscWait::CancelPressed;
            if (!look.cdId || QByteArray(look.cdId) != "=")
                m_putDisc(look.cdId);
            if (request.isThere(look.newVolumes))
                return KDiscWait::DiscFound;
        }
        ADD_FAILURE() << "looked more often than scripted";
        return KDiscWait::CancelPressed;
    }

    int waits = 0;
    QList<int> requests;

private:
    QList<WaitLook> m_looks;
    std::function<void(const char *)> m_putDisc;
};

class CDiscWait : public CFakeDistribution
{
protected:
    void PutDisc(const char *cdId)
    {
        if (cdId)
            Write("dist/cd.id", cdId);
        else
            QFile::remove(Dist() + QStringLiteral("cd.id"));
    }
};

TEST_F(CDiscWait, WaitEndsWhenCdIdGivesTheSurveysDisc)
{
    const QString abort = QStringLiteral("This will abort the installation.  Are you sure?");
    struct Case {
        const char *what;
        int surveyCd;
        const char *cdAtStart;
        QList<WaitLook> looks;
        QList<bool> answers;
        bool goOn;
        int currentAfter;
        int waits;
        int questions;
    };
    const Case cases[] = {
        {"already the current disc", 1, "1\n", {}, {}, true, 1, 0, 0},
        {"the distribution folder already holds it", 2, "2\n", {}, {}, true, 2, 0, 0},
        {"cd.id changed", 2, "1\n", {{"="}, {"="}, {"2\n"}}, {}, true, 2, 1, 0},
        {"wrong disc, then the right one", 2, "1\n", {{"3\n"}, {"2\n"}}, {}, true, 2, 1, 0},
        {"unreadable and empty disc numbers wait on", 2, "1\n",
         {{nullptr}, {""}, {"x\n"}, {" 2 \n"}}, {}, true, 2, 1, 0},
        {"cancel not confirmed waits on", 2, "1\n", {{"=", {}, true}, {"2\n"}}, {false}, true, 2, 2, 1},
        {"cancel confirmed", 2, "1\n", {{"="}, {"=", {}, true}}, {true}, false, 1, 1, 1},
    };
    for (const Case &c : cases) {
        PutDisc(c.cdAtStart);
        CScriptedWaiter waiter(c.looks, [this](const char *cdId) { PutDisc(cdId); });
        KTest::CRecordingNotifier notifier;
        notifier.answers = c.answers;
        CInstallation installation(notifier, waiter);
        installation.SetSourceFolder(Dist());
        const CSurveyRecord survey(QStringLiteral("S"), QStringLiteral("abc0301"), true, c.surveyCd);
        int current = 1;
        EXPECT_EQ(installation.WaitForSurveyCd(survey, current), c.goOn) << c.what;
        EXPECT_EQ(current, c.currentAfter) << c.what;
        EXPECT_EQ(waiter.waits, c.waits) << c.what;
        EXPECT_EQ(waiter.requests, QList<int>(c.waits, c.surveyCd)) << c.what;
        EXPECT_EQ(notifier.questions, QStringList(c.questions, abort)) << c.what;
        EXPECT_TRUE(notifier.messages.isEmpty()) << c.what;
    }
}

TEST_F(CDiscWait, SurveyOnANewlyMountedDiscIsCopiedFromThere)
{
    // Disc 2 turns up as a volume of its own, holding the survey of disc 2; the distribution
    // folder keeps disc 1 and lacks that survey.
    ASSERT_TRUE(QDir().mkpath(Path("disc2")));
    Write("disc2/cd.id", "2\n");
    Write("disc2/xyz0401 extra.kelvo", "from disc 2");
    QFile::remove(Dist() + QStringLiteral("xyz0401 extra.kelvo"));
    CScriptedWaiter waiter({{"="}, {"=", {Path("elsewhere"), Path("disc2")}}},
                           [this](const char *cdId) { PutDisc(cdId); });
    CInstallation installation(m_notifier, waiter);
    installation.SetSourceFolder(Dist());
    installation.SetInstallFolder(Install());
    struct : IInstallProgress {
        void StepIt() override {}
        void SetRange(int) override {}
        void SetStatusText(const QString &) override {}
        void SetFull() override {}
    } progress;
    const CSurveyRecordArray surveys = {
        {QStringLiteral("XYZ CITY"), QStringLiteral("xyz0401 extra"), true, 2},
    };
    EXPECT_EQ(installation.RunInstallSteps(surveys, progress, Path("desktop")),
              KInstallEnd::Completed);
    EXPECT_EQ(Content(Install() + QStringLiteral("xyz0401 extra.kelvo")), QByteArray("from disc 2"));
    EXPECT_EQ(waiter.waits, 1);
}

TEST(VolumeWaiter, NewVolumesAreThoseNotMountedAtTheStart)
{
    // A volume leaving is no arrival; one mounted again with another disc (another label) is.
    QList<QStringList> looks = {
        {"/\ndev0\n", "/media/cd\nsr0\nDISC1"},
        {"/\ndev0\n"},
        {"/\ndev0\n", "/media/cd\nsr0\nDISC1"},
        {"/\ndev0\n", "/media/cd\nsr0\nDISC2", "/media/usb\nsdb1\nSTICK"},
    };
    const CNewVolumes volumes([&looks] { return looks.takeFirst(); });
    EXPECT_TRUE(volumes.Roots().isEmpty());
    EXPECT_TRUE(volumes.Roots().isEmpty());
    EXPECT_EQ(volumes.Roots(), QStringList({"/media/cd", "/media/usb"}));
}

TEST(VolumeWaiter, LooksAgainUntilTheDiscIsThere)
{
    // The volumes are listed once at the start and once for each look; the waiting ends with
    // the look that finds the disc.
    int looks = 0;
    int listings = 0;
    CVolumeWaiter waiter(1, [&listings] {
        ++listings;
        return QStringList{"/"};
    });
    EXPECT_EQ(waiter.WaitForDisc({2, QStringLiteral("S"), [&looks](const QStringList &) {
                                      return ++looks == 3;
                                  }}),
              KDiscWait::DiscFound);
    EXPECT_EQ(looks, 3);
    EXPECT_EQ(listings, 4);
}

} // namespace
