#include "installer/DiscWaiter.h"
#include "installer/Installation.h"
#include "installer/SurveyRecord.h"
#include "tests/installer/FakeDistribution.h"


namespace {

using KTest::CFakeDistribution;

// One look of a scripted wait: what "cd.id" reads then in the distribution folder and on the
// volume at vol/ (nullptr: no file, or the volume not mounted; "=": unchanged), or the user's
// Cancel, after which the volume is as given while the user is asked whether to abort.
struct WaitLook
{
    const char *cdId;
    const char *volumeCdId = "=";
    bool cancel = false;
};

// Looks at the disc once per scripted look, as the wait window does on its timer, and ends
// when the disc is there or at a Cancel.
class CScriptedWaiter : public IDiscWaiter
{
public:
    CScriptedWaiter(QList<WaitLook> looks, std::function<void(const WaitLook &)> change)
        : m_looks(std::move(looks)), m_change(std::move(change)) {}

    KDiscWait WaitForDisc(const CDiscRequest &request) override
    {
        ++waits;
        requests.append(request.disc);
        while (!m_looks.isEmpty()) {
            const WaitLook look = m_looks.takeFirst();
            m_change(look);
            if (look.cancel)
                return KDiscWait::CancelPressed;
            if (request.isThere())
                return KDiscWait::DiscFound;
        }
        ADD_FAILURE() << "looked more often than scripted";
        return KDiscWait::CancelPressed;
    }

    int waits = 0;
    QList<int> requests;

private:
    QList<WaitLook> m_looks;
    std::function<void(const WaitLook &)> m_change;
};

class CDiscWait : public CFakeDistribution
{
protected:
    // Writes "cd.id" in the folder, or removes it (nullptr); "=" leaves it.
    void PutCdId(const QString &folder, const char *cdId)
    {
        if (cdId && QByteArray(cdId) == "=")
            return;
        QFile::remove(folder + QStringLiteral("cd.id"));
        if (cdId)
            Write((folder.mid(m_root.path().size() + 1) + QStringLiteral("cd.id")).toUtf8().constData(), cdId);
    }
    // Mounts the volume vol/ with the disc number file given, or unmounts it (nullptr).
    void PutVolume(const char *cdId)
    {
        if (cdId && QByteArray(cdId) == "=")
            return;
        m_volumes = QStringList{Path("elsewhere")};
        if (!cdId)
            return;
        m_volumes.append(Path("vol"));
        PutCdId(Path("vol/"), cdId);
    }
};

TEST_F(CDiscWait, WaitEndsWhenTheDistributionOrAnyMountedVolumeHoldsTheSurveysDisc)
{
    ASSERT_TRUE(QDir().mkpath(Path("vol")));
    const QString abort = QStringLiteral("This will abort the installation.  Are you sure?");
    struct Case {
        const char *what;
        int surveyCd;
        int currentCd; // the disc the run takes to be in the drive
        const char *cdAtStart;
        const char *volumeAtStart; // nullptr: not mounted
        QList<WaitLook> looks;
        QList<bool> answers;
        bool goOn;
        int currentAfter;
        int waits;
        int questions;
    };
    const Case cases[] = {
        {"already the current disc", 1, 1, "1\n", nullptr, {}, {}, true, 1, 0, 0},
        {"the distribution folder already holds it", 2, 1, "2\n", nullptr, {}, {}, true, 2, 0, 0},
        {"a volume mounted before the wait holds it", 2, 1, "1\n", "2\n", {}, {}, true, 2, 0, 0},
        {"disc 1 asked for with disc 2 in the drive", 1, 2, "2\n", nullptr, {{"="}, {"1\n"}}, {},
         true, 1, 1, 0},
        {"cd.id changed", 2, 1, "1\n", nullptr, {{"="}, {"="}, {"2\n"}}, {}, true, 2, 1, 0},
        {"wrong disc, then the right one", 2, 1, "1\n", nullptr, {{"3\n"}, {"2\n"}}, {}, true, 2, 1, 0},
        {"unreadable and empty disc numbers wait on", 2, 1, "1\n", nullptr,
         {{nullptr}, {""}, {"x\n"}, {" 2 \n"}}, {}, true, 2, 1, 0},
        {"a volume mounted during the wait", 2, 1, "1\n", nullptr, {{"="}, {"=", "2\n"}}, {}, true, 2, 1, 0},
        {"unmounted and mounted again at the same place with the disc", 2, 1, "1\n", "3\n",
         {{"=", nullptr}, {"=", "2\n"}}, {}, true, 2, 1, 0},
        {"mounted while the abort question is open", 2, 1, "1\n", nullptr,
         {{"=", "2\n", true}}, {false}, true, 2, 1, 1},
        {"cancel not confirmed waits on", 2, 1, "1\n", nullptr, {{"=", "=", true}, {"2\n"}}, {false},
         true, 2, 2, 1},
        {"cancel confirmed", 2, 1, "1\n", nullptr, {{"="}, {"=", "=", true}}, {true}, false, 1, 1, 1},
    };
    for (const Case &c : cases) {
        PutCdId(Dist(), c.cdAtStart);
        PutVolume(c.volumeAtStart);
        CScriptedWaiter waiter(c.looks, [this](const WaitLook &look) {
            PutCdId(Dist(), look.cdId);
            PutVolume(look.volumeCdId);
        });
        KTest::CRecordingNotifier notifier;
        notifier.answers = c.answers;
        CInstallation installation(notifier, waiter);
        installation.SetSourceFolder(Dist());
        installation.SetVolumeLister(Volumes());
        const CSurveyRecord survey(QStringLiteral("S"), QStringLiteral("abc0301"), true, c.surveyCd);
        int current = c.currentCd;
        EXPECT_EQ(installation.WaitForSurveyCd(survey, current), c.goOn) << c.what;
        EXPECT_EQ(current, c.currentAfter) << c.what;
        EXPECT_EQ(waiter.waits, c.waits) << c.what;
        EXPECT_EQ(waiter.requests, QList<int>(c.waits, c.surveyCd)) << c.what;
        EXPECT_EQ(notifier.questions, QStringList(c.questions, abort)) << c.what;
        EXPECT_TRUE(notifier.messages.isEmpty()) << c.what;
    }
}

TEST_F(CDiscWait, AHugeDescriptionIsCutWhereTheWaitNamesTheSurvey)
{
    struct CRecordingWaiter : IDiscWaiter {
        QString survey;
        KDiscWait WaitForDisc(const CDiscRequest &request) override
        {
            survey = request.survey;
            return KDiscWait::CancelPressed;
        }
    } waiter;
    KTest::CRecordingNotifier notifier;
    notifier.answers = {true};
    CInstallation installation(notifier, waiter);
    installation.SetSourceFolder(Dist());
    installation.SetVolumeLister(Volumes());
    const QString description = QString(100000, QLatin1Char('D'));
    int current = 1;
    EXPECT_FALSE(installation.WaitForSurveyCd(
        CSurveyRecord(description, QStringLiteral("abc0301"), false, 2), current));
    EXPECT_EQ(waiter.survey, QString(200, QLatin1Char('D')) + QStringLiteral("..."));
}

TEST_F(CDiscWait, SurveyOnANewlyMountedDiscIsCopiedFromThere)
{
    // Disc 2 turns up as a volume of its own, holding the survey of disc 2; the distribution
    // folder keeps disc 1 and lacks that survey.
    ASSERT_TRUE(QDir().mkpath(Path("disc2")));
    Write("disc2/cd.id", "2\n");
    Write("disc2/xyz0401 extra.kelvo", "from disc 2");
    QFile::remove(Dist() + QStringLiteral("xyz0401 extra.kelvo"));
    CScriptedWaiter waiter({{"="}, {"="}}, [this](const WaitLook &) {
        if (m_volumes.isEmpty())
            m_volumes = {Path("elsewhere")};
        else
            m_volumes = {Path("elsewhere"), Path("disc2")};
    });
    CInstallation installation(m_notifier, waiter);
    installation.SetSourceFolder(Dist());
    installation.SetInstallFolder(Install());
    installation.SetVolumeLister(Volumes());
    struct : IInstallProgress {
        void SetTotalBytes(qint64, double) override {}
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

} // namespace
