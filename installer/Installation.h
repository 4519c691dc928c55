#pragma once

#include "installer/DiscWaiter.h"
#include "installer/FileCopyList.h"
#include "installer/FolderLock.h"
#include "installer/SurveyRecord.h"

#include <QSet>
#include <QString>
#include <QStringList>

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

// Files of the distribution folder that the wizard reads.
inline constexpr char kSurveyIndexFile[] = "surveys.idx";
inline constexpr char kNetworkTipsFile[] = "NetTips.htm";

// Whether the file of the distribution is one of its own, not of a market, whatever its
// letter case: the programs, the footer picture, the program's icon, the index and disc
// files, the network installation tips, the installer and its "CDPath.dat", and the charting
// library's files. A market whose code begins such a name ("kel" and "kelvo32.exe") never
// takes it among its files: each is installed as what it is, or not at all.
bool IsDistributionOwnFile(const QString &name);

// The question asked before an older program replaces the installed one.
inline constexpr char kNewerInstallationQuestion[] =
    "The current installation is newer than what you are trying to install.  Continue?";

// Whether installing may go on: true unless the program installed in the installation folder
// is newer than the one in the source folder and the user answers the question with No. A
// program whose time cannot be read on either side asks nothing and goes on.
bool CheckInstalledVersion(const QString &programFile, const QString &sourceFolder,
                           const QString &installFolder, const QString &question,
                           IUserNotifier &notifier);

// The folder as a message names it: without a final separator, unless it is the root.
QString ShownFolder(const QString &folder);

// The last message of a complete installation into the folder, which it names.
QString CompleteMessage(const QString &installFolder);

// The installer's exit codes.
inline constexpr int kExitCompleted = 0;  // every chosen file and launcher is in place
inline constexpr int kExitCancelled = 1;  // the user cancelled, gave up a disc wait or declined
inline constexpr int kExitFailed = 2;     // nothing or not everything could be installed
// (kExitBadSurveyIndex, 3: the survey index could not be read.)

// What keeps a folder from being an installation folder, as the end of a sentence naming it
// ("could not be created (Permission denied)", "cannot be written (Read-only file system)");
// empty when files can be installed there. Nothing is made: a missing folder is judged by the
// nearest folder above it that exists.
QString InstallFolderProblem(const QString &folder);

// "the installation folder", the folder and the problem, each on a line of its own (so that a
// message box does not break the folder at a "/"): the words both the wizard and the run use.
QString InstallFolderProblemText(const QString &folder, const QString &problem);

// The icon of the report program, which the installer puts beside it for the launchers.
inline constexpr char kProgramIconResource[] = ":/kelvo/kelvo.svg";
inline constexpr char kProgramIconFile[] = "kelvo.svg";

// The progress window of an installation run: a status line and a bar that moves with the
// bytes copied.
class IInstallProgress : public ICopyProgress
{
public:
    // The bytes the run is to copy, as far as they are known, and the part of the bar (from 0
    // to 1) kept for the chosen surveys still to come from discs not read yet: the bytes known
    // fill the rest. When a disc is read, its bytes join the total and its surveys give up
    // their share, which the bytes still to copy fill; the shares of the discs still to come
    // stay as they were.
    virtual void SetTotalBytes(qint64 total, double keptShare) = 0;
    virtual void SetStatusText(const QString &text) = 0;
    // The bar stands at the end of its range.
    virtual void SetFull() = 0;
};

// How the installation steps ended.
enum class KInstallEnd {
    Completed,          // every step ran; "Installation Complete" was shown
    Incomplete,         // every step ran, but some files were missing or could not be written
    Cancelled,          // the user cancelled during the copying; "Installation Cancelled" was shown
    DiscWaitAborted,    // the user gave up waiting for a disc; "Installation Cancelled" was shown
    FolderNotUsable,    // the installation folder could not be created or written; nothing was copied
};

// The exit code of the installer after steps that ended so.
int ExitCodeOf(KInstallEnd end);

// How an installed program came out.
enum class KProgramCopy {
    Installed,
    NotInDistribution,
    Failed,
    Cancelled, // a cancel stopped the copy; the old program stays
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
    // program's own unless given), without blanks around it; a relative folder is taken from
    // the installer's folder. A file that cannot be read or holds no folder, and a folder that
    // cannot be read, are told to the user (with what the file is for) and give false: the
    // installer then ends with kExitFailed.
    bool ReadSourceFolder(const QString &installerFolder = QString());

    void SetSourceFolder(const QString &folder);
    const QString &GetSourceFolder() const { return m_sourceFolder; }
    void SetInstallFolder(const QString &folder);
    const QString &GetInstallFolder() const { return m_installFolder; }

    // The surveys the distribution offers. The files of those not chosen are left out when
    // their market's files are copied; none are left out until an index is given.
    void SetSurveyIndex(const CSurveyRecordArray &index) { m_surveyIndex = index; }

    // Where discs other than the one in the distribution folder are looked for: the roots of
    // the mounted volumes unless given.
    void SetVolumeLister(VolumeLister lister) { m_volumeLister = std::move(lister); }

    // The number of the disc in the drive: the atoi value of line 1 of "cd.id" in the folder
    // (the source folder unless given); 0 when the file cannot be read or is empty.
    int ReadCdNumber(const QString &folder = QString()) const;

    // Installs the program name + ".exe" over any installed one and makes it executable,
    // block by block, shown to the progress when given (CopyShowingProgress). An installed
    // copy whose owner write permission cannot be set is reported with the system's error
    // code; the copy is tried all the same. The charting library's program is skipped. A copy
    // that fails although the program is in the distribution is kept among the failures with
    // its reason.
    KProgramCopy InstallProgram(const QString &name, ICopyProgress *progress = nullptr);

    // Copies the file from the source folder into the folder unless it is there already. The
    // charting library's files are skipped.
    void CopyIfAbsent(const QString &name, const QString &folder);

    // Makes sure the survey's disc is there. Nothing happens when the current disc is the
    // survey's. Otherwise the disc is looked for in the source folder and at the root of
    // every mounted volume (whenever it was mounted), and, until one of them holds a "cd.id"
    // that gives its number, the user is asked for it; it is looked for again before each
    // time the user is asked. That folder then holds the survey's files and the disc becomes
    // the current one. False when the user cancelled the wait and confirmed it.
    bool WaitForSurveyCd(const CSurveyRecord &survey, int &currentCd);

    // A launcher at link (a path without extension) for the target, found whatever the letter
    // case of its name, started in the target's folder. A missing target is told to the user
    // and gets no launcher.
    void MakeShortcut(const QString &target, const QString &link, const QString &description);

    // The launchers "Corvane" of our program and "Quadrell" of the sibling program in the
    // desktop folder (the user's desktop unless given, made when missing), for the programs
    // this installation put in place and those the distribution lacks that the installation
    // folder holds from before; each one's older copy "<name> 2" goes. With no such program
    // the desktop folder is left as it is. A desktop folder that is not known or cannot be
    // made gets no launchers and is kept among the problems, with its reason; a launcher that
    // cannot be written is kept among the failures.
    void CreateShortcuts(const QString &desktopFolder = QString());

    // The installation steps for the chosen surveys, in order: the installation folder (with
    // its parents, and refused with one message when it cannot be written or another
    // installation holds it), held for this run until it ends, and its empty "help" folder,
    // where the temporary files that an earlier run's copies left behind (when it was ended
    // mid-way) are removed; the programs, the program's icon (when a program was installed or
    // is kept from before) and the footer picture; the files of each distinct market on the
    // disc in the drive (the disc "cd.id" of the source folder gives, disc 1 without one), less
    // the surveys of the index not chosen and the distribution's own files; then, for each
    // survey, the files of its market on its own disc: asked for when the survey's files are
    // not in yet, looked for without asking when they came from another disc (and named at
    // the end when it is not there); the desktop launchers. Each file is copied once. The bar
    // moves with the bytes copied, of all the files the run copies (those another disc brings
    // added when it is found, filling the share of the bar kept for its surveys until then,
    // while the discs still to come keep theirs), and is full at the end.
    // Every file is copied block by block, named on the status line, with events handled
    // between blocks. A cancel is seen between two blocks of a file: the file being copied leaves
    // nothing, what was copied before stays, and the last message says what that is and that
    // no launcher was made; so does giving up a disc wait, and a run that copied nothing then
    // removes the folders it made, as far as they are empty. Otherwise the last message says
    // the installation is complete, or that it is not and why: the sources that could not be
    // read and the files that could not be written (with the system's reason), the desktop
    // folder that could not be used, and the surveys the distribution lacks and the report
    // program when neither it nor the installation folder holds it.
    KInstallEnd RunInstallSteps(const CSurveyRecordArray &surveys, IInstallProgress &progress,
                                const QString &desktopFolder = QString());

    // The files and launchers that could not be written, although their sources were there,
    // each once.
    const QList<CCopyFailure> &GetFailures() const { return m_failures; }
    // What the distribution lacks of what this installation needed: chosen surveys (their
    // descriptions and file fields) and the report program, unless the installation folder
    // holds it from before.
    const QStringList &GetNotFound() const { return m_notFound; }

private:
    QString SourcePath(const QString &name) const;
    void AddFailure(const CCopyFailure &failure);
    void AddFailures(const QList<CCopyFailure> &failures);
    // Makes the installation folder and holds it for the run; false, after telling the user,
    // when it cannot be made or written or another run holds it.
    bool FolderIsUsable(IInstallProgress &progress);
    // Whether the run writes a file of this name into the installation folder.
    bool IsOwnFile(const QString &name) const;
    // The names of the market's pattern on the current disc that the run leaves out: those in
    // already, those of a survey not chosen and the distribution's own files.
    QSet<QString> MarketSkip(const CFileCopyList &list) const;
    // Counts the file's bytes into the run's total, once for each name.
    void PlanBytes(const QString &name, qint64 bytes);
    // The bytes of the programs, the footer picture and the chosen markets' files on the disc
    // in the drive, and the chosen surveys other discs are to bring, which the progress is
    // given as its total.
    void PlanRun(IInstallProgress &progress);
    // Gives the progress the bytes counted and the share of the bar the surveys still to come
    // keep, when they changed.
    void ShowTotal(IInstallProgress &progress);
    // The surveys of the market on that disc are no longer to come: their files are counted
    // now, or the disc is not there.
    void DropToCome(const QString &code, int disc);
    void InstallProgramIcon();
    // Whether the disc is in the source folder or on a mounted volume; where it is becomes
    // the folder the surveys are copied from.
    bool FindDisc(int disc);
    // Whether a file of the market is one of a survey of the index that was not chosen (its
    // facts document with the survey file's title among them), and of no chosen survey.
    bool IsUnchosenSurveyFile(const QString &name) const;
    // Copies the files of the market from the current disc (its number given) that are not in
    // yet, and stops the run when a cancel was seen.
    void CopyMarketFiles(const QString &code, int disc, IInstallProgress &progress);
    // The market codes of the chosen surveys, each once, in the order of the surveys.
    QStringList ChosenMarkets() const;
    // The files of each chosen market on the disc in the drive.
    void InstallMarketFiles(IInstallProgress &progress);
    bool InstallSurveys(const CSurveyRecordArray &surveys, IInstallProgress &progress);
    // Whether a file of the survey was copied (or tried) in this run.
    bool SurveyCopied(const CSurveyRecord &survey, const QSet<QString> &names) const;
    // Whether every file and launcher the run should have put in place is there.
    bool Complete() const
    {
        return m_failures.isEmpty() && m_problems.isEmpty() && m_notFound.isEmpty()
               && m_ownDiscMissing.isEmpty();
    }
    QString CompletionMessage() const;
    // What the installation folder keeps of the run after a cancel, one line for the programs,
    // the program's icon, the footer picture, the surveys and the other files; empty when
    // nothing was written.
    QStringList CopiedBeforeCancel(const CSurveyRecordArray &surveys) const;
    // Says what the cancelled run leaves, and removes the folders it made when it copied
    // nothing; returns the end given.
    KInstallEnd EndCancelled(const CSurveyRecordArray &surveys, KInstallEnd end);

    IUserNotifier &m_notifier;
    IDiscWaiter &m_discWaiter;
    VolumeLister m_volumeLister = MountedVolumeRoots;
    CSurveyRecordArray m_surveyIndex;
    CSurveyRecordArray m_chosen;     // the surveys of the run
    QString m_sourceFolder;
    QString m_installFolder;
    // Where the disc the surveys are copied from was found: the source folder, or the root of
    // a mounted volume.
    QString m_discFolder;
    int m_driveDisc = 1;             // the disc in the drive when the run began
    QSet<QString> m_marketDiscs;     // "CODE|disc" of the markets whose files were copied
    QStringList m_ownDiscMissing;    // surveys copied from another disc whose own was not there
    QStringList m_madeFolders;       // the folders the run made, the top one first
    CFolderLock m_folderLock;        // the installation folder, held while the run writes into it
    QList<CCopyFailure> m_failures;
    QStringList m_problems;          // what else kept the installation from being complete
    QStringList m_notFound;
    QStringList m_installedPrograms; // file names, as the distribution spells them
    // Programs the distribution lacks that the installation folder holds from before: they
    // count as installed.
    QStringList m_keptPrograms;
    QString m_iconPath;              // the program's icon in the installation folder, once there
    bool m_footerCopied = false;     // the footer picture was put in place
    QSet<QString> m_copiedFiles;     // the data files copied in this run, lower-cased
    QSet<QString> m_triedFiles;      // those and the ones whose copy failed
    QSet<QString> m_plannedFiles;    // the names whose bytes the total counts
    qint64 m_totalBytes = 0;
    CSurveyRecordArray m_toCome;     // chosen surveys whose disc has not been read yet
    qint64 m_shownTotal = -1;        // the total the progress was given last
    qsizetype m_shownToCome = -1;    // and the surveys still to come then
};
