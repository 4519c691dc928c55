#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What ended one wait for a disc.
enum class KDiscWait {
    DiscFound,     // the disc asked for is there
    CancelPressed, // the user wants to stop waiting (the installer asks to confirm)
};

// The disc an installation waits for, and how to tell that it is there.
struct CDiscRequest
{
    int disc = 0;
    QString survey; // the description of the survey the disc holds, as a message shows it
    // Whether the disc is there now: in the distribution folder or on any mounted volume,
    // whenever that volume was mounted.
    std::function<bool()> isThere;
};

// Waits for the user to put in a distribution disc.
class IDiscWaiter
{
public:
    virtual ~IDiscWaiter() = default;
    virtual KDiscWait WaitForDisc(const CDiscRequest &request) = 0;
};

// The roots of the volumes mounted now; tests give a list of their own in its place.
using VolumeLister = std::function<QStringList()>;

// The roots of the mounted volumes that are ready to be read.
QStringList MountedVolumeRoots();
