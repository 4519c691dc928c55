#pragma once

#include <QSet>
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
    QString survey; // the description of the survey the disc holds
    // Whether the disc is there, given the roots of the volumes mounted since the wait began.
    std::function<bool(const QStringList &newVolumes)> isThere;
};

// Waits for the user to put in a distribution disc.
class IDiscWaiter
{
public:
    virtual ~IDiscWaiter() = default;
    virtual KDiscWait WaitForDisc(const CDiscRequest &request) = 0;
};

// The volumes mounted since it was made. The list of volumes can be replaced (tests script
// it): one text per volume, its root on the first line, then whatever tells it apart (its
// device and label), so a volume mounted again with another disc counts as new.
class CNewVolumes
{
public:
    using VolumeLister = std::function<QStringList()>;

    explicit CNewVolumes(VolumeLister lister = MountedVolumes);

    // The roots of the volumes mounted now that were not at the start.
    QStringList Roots() const;

    // One text per mounted, ready volume: its root, device and label.
    static QStringList MountedVolumes();

private:
    VolumeLister m_lister;
    QSet<QString> m_atStart;
};

// The waiter of a run without a window: it looks again at the interval until the disc is
// there, and is never cancelled.
class CVolumeWaiter : public IDiscWaiter
{
public:
    explicit CVolumeWaiter(int intervalMs = 1000,
                           CNewVolumes::VolumeLister lister = CNewVolumes::MountedVolumes)
        : m_intervalMs(intervalMs), m_lister(std::move(lister)) {}

    KDiscWait WaitForDisc(const CDiscRequest &request) override;

private:
    int m_intervalMs;
    CNewVolumes::VolumeLister m_lister;
};
