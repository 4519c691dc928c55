#pragma once

#include "installer/FileCopyList.h"

#include <QString>
#include <QStringList>

class CSurveyRecord;
class CSurveyRecordArray;
class IDiscWaiter;
class IUserNotifier;

// The path of a file in the installer's own folder; tests give another folder. A file whose
// name differs only in letter case is found.
QString InstallerFolderFile(const QString &fileName, const QString &folder = QString());

// The outside charting library's files, which a distribution carries for the original
// program. Ours draws its own charts: they are never installed.
inline const QStringList kChartingLibraryFiles = {
    QStringLiteral("gsjpg32.dll"), QStringLiteral("gspng32.dll"), QStringLiteral("gsprop32.dll"),
    QStringLiteral("gsw32.exe"),   QStringLiteral("gswag32.dll"), QStringLiteral("gswdll32.dll"),
};

// The question asked before an older program replaces the installed one.
inline constexpr char kNewerInstallationQuestion[] =
    "The current installation is newer than what you are trying to install.  Continue?";

// Whether installing may go on: true unless the program installed in the installation folder
// is newer than the one in the source folder and the user answers the question with No. A
// program whose time cannot be read on either side asks nothing and goes on.
bool CheckInstalledVersion(const QString &programFile, const QString &sourceFolder,
                           const QString &installFolder, const QString &question,
                           IUserNotifier &notifier);

// The progress window of an installation run: a status line and a bar.
class IInstallProgress : public IProgressStep
{
public:
    // The bar runs from 0 to maximum and stands at 0.
    virtual void SetRange(int maximum) = 0;
    virtual void SetStatusText(const QString &text) = 0;
    // The bar stands at the end of its range.
    virtual void SetFull() = 0;
};

// How the installation steps ended.
enum class KInstallEnd {
    Completed,          // every step ran; "Installation Complete" was shown
    Cancelled,          // the user cancelled between two files; "Installation Cancelled" was shown
    DiscWaitAborted,    // the user gave up waiting for a disc
    FolderNotCreated,   // the installation folder could not be created; nothing was copied
};

// What an installation does file by file: from the distribution (the source folder) into the
// installation folder, telling the user through the notifier and waiting for discs through
// the waiter. Folders are kept with a trailing separator. Files of the distribution are found
// whatever the letter case of their names.
class CInstallation
{
public:
    CInstallation(IUserNotifier &notifier, IDiscWaiter &discWaiter)
        : m_notifier(notifier), m_discWaiter(discWaiter) {}

    // Takes the source folder from line 1 of "CDPath.dat" in the installer's folder (the
    // program's own unless given). A file that cannot be read or holds no line is told to the
    // user and gives false: the installer then ends with exit code 0.
    bool ReadSourceFolder(const QString &installerFolder = QString());

    void SetSourceFolder(const QString &folder);
    const QString &GetSourceFolder() const { return m_sourceFolder; }
    void SetInstallFolder(const QString &folder);
    const QString &GetInstallFolder() const { return m_installFolder; }

    // The number of the disc in the drive: the atoi value of line 1 of "cd.id" in the source
    // folder; 0 when the file cannot be read or is empty.
    int ReadCdNumber() const;

    // Installs the program name + ".exe" over any installed one and makes it executable. An
    // installed copy whose owner write permission cannot be set is reported with the system's
    // error code; the copy is tried all the same. The charting library's program is skipped.
    // A copy that fails although the program is in the distribution is kept among the failures.
    void InstallProgram(const QString &name);

    // Copies the file from the source folder into the folder unless it is there already. The
    // charting library's files are skipped.
    void CopyIfAbsent(const QString &name, const QString &folder);

    // Makes sure the survey's disc is in the drive. Nothing happens when the current disc is
    // the survey's; otherwise the user is asked for the next disc until the one in the drive
    // is the survey's, which becomes the current disc. False when the user cancelled the wait
    // and confirmed it: the installer then ends with exit code 0.
    bool WaitForSurveyCd(const CSurveyRecord &survey, int &currentCd);

    // A launcher at link (a path without extension) for the target, found whatever the letter
    // case of its name. A missing target is told to the user and gets no launcher.
    void MakeShortcut(const QString &target, const QString &link, const QString &description);

    // The launchers "Corvane" of our program and "Quadrell" of the sibling program in the
    // desktop folder (the user's desktop unless given); each one's older copy "<name> 2" goes.
    // A desktop folder that cannot be found is told to the user and gets no launchers; a
    // launcher that cannot be written is kept among the failures.
    void CreateShortcuts(const QString &desktopFolder = QString());

    // The installation steps for the chosen surveys, in order: the installation folder (with
    // its parents) and its empty "help" folder; the programs and the footer picture; the
    // files of each distinct market; each survey's files, after its disc is in the drive; the
    // desktop launchers. The bar gets 30 + 2 per survey, one step for the folders, one per
    // market and one per survey, and is full at the end. Events are handled after every file,
    // so a cancel takes effect between two files; what was copied stays. The last message
    // lists the files and launchers that could not be written.
    KInstallEnd RunInstallSteps(const CSurveyRecordArray &surveys, IInstallProgress &progress,
                                const QString &desktopFolder = QString());

    // The target paths of the files and launchers that could not be written, although their
    // sources were there.
    const QStringList &GetFailures() const { return m_failures; }

private:
    QString SourcePath(const QString &name) const;
    void InstallMarketFiles(const CSurveyRecordArray &surveys, IInstallProgress &progress);
    bool InstallSurveys(const CSurveyRecordArray &surveys, IInstallProgress &progress);
    QString CompletionMessage() const;

    IUserNotifier &m_notifier;
    IDiscWaiter &m_discWaiter;
    QString m_sourceFolder;
    QString m_installFolder;
    QStringList m_failures;
};
