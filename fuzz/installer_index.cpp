// The installer's files of the distribution: the survey index ("surveys.idx"), one record a
// line, as the installer reads it before offering the surveys, and the same bytes as the disc
// number file ("cd.id") and the source folder file ("CDPath.dat"). A record's file field names
// files in two folders and starts a file pattern, so none may reach outside them.
#include "fuzz/FuzzSupport.h"
#include "installer/DiscWaiter.h"
#include "installer/Installation.h"
#include "installer/SurveyRecord.h"

#include <cstdlib>

namespace {

class CNoDiscWaiter : public IDiscWaiter
{
public:
    KDiscWait WaitForDisc(const CDiscRequest &) override { return KDiscWait::CancelPressed; }
};

void Run(const uint8_t *data, size_t size)
{
    KFuzz::CCheckingNotifier notifier;
    const QString folder = KFuzz::ScratchFolder();
    CSurveyRecordArray surveys;
    if (!surveys.ReadSurveyIndex(KFuzz::WriteInput(QStringLiteral("surveys.idx"), data, size), notifier))
        std::abort(); // a file that exists is read
    for (const CSurveyRecord &survey : surveys) {
        const QString &field = survey.GetFileName();
        for (const char *bad : {"/", "\\", "..", "*", "?"}) {
            if (field.contains(QLatin1String(bad)))
                std::abort(); // a file field that leads elsewhere or widens a pattern
        }
        if (CSurveyFileInfo(field).MarketCode().size() != 3 || survey.GetCdNumber() < 1)
            std::abort(); // a market pattern shorter than its code, or a wait for disc 0
    }

    CNoDiscWaiter waiter;
    CInstallation installation(notifier, waiter);
    KFuzz::WriteInput(QStringLiteral("cd.id"), data, size);
    installation.SetSourceFolder(folder);
    installation.ReadCdNumber();
    KFuzz::WriteInput(QStringLiteral("CDPath.dat"), data, size);
    installation.ReadSourceFolder(folder);
}

} // namespace

KELVO_FUZZ_MAIN(installer_index, Run)
