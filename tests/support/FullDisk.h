#pragma once

#include <QString>

#include <csignal>

namespace KTest {

// A folder whose file system the test can fill, so that the next write fails as it does on a
// full disk. Where the process may mount (as root in CI) the folder becomes a small tmpfs for
// the object's lifetime and Fill() writes a filler file until no space is left. Elsewhere the
// folder stays as it is and Fill() lowers the process's file size limit to 0, so that every
// write to a file fails (EFBIG) until the object ends. Files written before Fill() stay
// readable either way.
class CFullDisk
{
public:
    // folder: an existing, empty folder. An empty text mounts nothing: Fill() then caps the file
    // size at once, which fails the writes of files that are already there as well.
    explicit CFullDisk(const QString &folder);
    ~CFullDisk();
    CFullDisk(const CFullDisk &) = delete;
    CFullDisk &operator=(const CFullDisk &) = delete;

    // From now on writes fail. False, with SkipReason() set, when neither way works here.
    // room > 0 leaves that many bytes free on the tmpfs, so that a file that small still fits
    // and the next one does not; a file size limit cannot leave room, so without a tmpfs
    // that is false too.
    bool Fill(long long room = 0);
    QString SkipReason() const { return m_skipReason; }
    // The system's reason for a write that fails once Fill() succeeded: "No space left on
    // device" on the tmpfs, "File too large" under the file size limit.
    QString FailureReason() const;
    bool IsMounted() const { return m_mounted; }

private:
    void Release();

    QString m_folder;
    QString m_skipReason;
    bool m_mounted = false;
    bool m_limited = false;
    unsigned long long m_savedSoftLimit = 0;
    void (*m_savedSignal)(int) = SIG_DFL;
};

} // namespace KTest
