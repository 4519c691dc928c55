#pragma once

#include <QByteArray>
#include <QString>

// Holds a folder for one installation run at a time, through a lock on the hidden file
// ".kelvosetup.lock" in it. The system lets the lock go when the process ends, however it
// ends: a run that was killed holds nothing, and the file it left is taken over by the next.
// The file is removed when the lock is let go.
class CFolderLock
{
public:
    enum class KTake {
        Taken,
        InUse,  // another run holds the folder
        Failed, // the lock file could not be made or locked
    };

    CFolderLock() = default;
    ~CFolderLock() { Release(); }
    CFolderLock(const CFolderLock &) = delete;
    CFolderLock &operator=(const CFolderLock &) = delete;

    // Takes the folder, which must exist, letting go of any held before. The system's reason
    // is given, when asked for, after a failure.
    KTake Take(const QString &folder, QString *reason = nullptr);
    // Removes the lock file and lets the folder go; nothing when none is held.
    void Release();

private:
    int m_fd = -1;
    QByteArray m_path;
};
