#include "installer/Installation.h"

#include "installer/DesktopLauncher.h"
#include "installer/DiscWaiter.h"
#include "installer/SurveyRecord.h"
#include "installer/WholeFile.h"

#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/PathName.h"
#include "common/UserFolders.h"
#include "common/UserNotifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

namespace {

const char kSourceFolderFile[] = "CDPath.dat";
const char kCdNumberFile[] = "cd.id";
const char kAbortQuestion[] = "This will abort the installation.  Are you sure?";
const char kCancelledMessage[] = "Installation Cancelled";
// What "CDPath.dat" is for, told when it cannot be used.
const char kSourceFolderFilePurpose[] =
    "CDPath.dat, beside the installer, tells it where the distribution is: its first line must "
    "hold the path of the distribution folder (the disc or the folder that holds surveys.idx).";
// Bounds of the distribution's small text files, far above any real one.
constexpr qint64 kSmallFileBytes = 1 << 20;
// The programs installed from the distribution, each with ".exe".
const char *const kProgramNames[] = {"kelvo32", "kelvo32_sr", "qdrl32"};
const char kFooterPicture[] = "footer.bmp";
const char kHelpFolder[] = "help";
// The most entries the last message names one by one, in each of its lists, and the most
// characters it shows of one entry.
constexpr qsizetype kListedAtMost = 20;
constexpr qsizetype kEntryChars = 200;

// Thrown between two files once the user cancelled; the run catches it.
struct CRunCancelled {};

// Handles waiting events (the Cancel button among them) and stops the run after a cancel.
void BetweenFiles(const IInstallProgress &progress)
{
    DispatchPendingMessages();
    if (progress.CancelRequested())
        throw CRunCancelled();
}

bool IsChartingLibraryFile(const QString &name)
{
    return kChartingLibraryFiles.contains(name, Qt::CaseInsensitive);
}

// Line 1 of a small text file, without its line end; none, with the reason, when the file
// cannot be read, and an empty text when it is empty.
std::optional<QString> FirstLine(const QString &path, QString *reason = nullptr)
{
    const std::optional<QByteArray> data = ReadWholeFile(path, kSmallFileBytes, reason);
    if (!data)
        return std::nullopt;
    QString line = DecodeDistributionText(data->left(data->indexOf('\n')));
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

// An entry of the last message, cut to a length that a message box can show.
QString ShownEntry(const QString &entry)
{
    if (entry.size() <= kEntryChars)
        return entry;
    return entry.left(kEntryChars) + QStringLiteral("...");
}

// The entries of a list, at most kListedAtMost of them, one a line.
QString ListedLines(const QStringList &entries)
{
    QStringList shown;
    for (const QString &entry : entries.mid(0, kListedAtMost))
        shown.append(ShownEntry(entry));
    QString text = shown.join(QLatin1Char('\n'));
    if (entries.size() > kListedAtMost)
        text += QStringLiteral("\n... and %1 more").arg(entries.size() - kListedAtMost);
    return text;
}

// Whether the file is named the title with any extension or none, as a survey's files are
// named after its file field.
bool HasTitle(const QString &name, const QString &title)
{
    return MatchesWildcard(name, title + QLatin1String(".*"), KWildcardRule::OptionalExtension);
}

// The words for one thing, or for none or several.
QString OneOrMany(qsizetype count, const char *one, const char *many)
{
    return QLatin1String(count == 1 ? one : many);
}

// The files that could not be copied, as the last message lists them: in groups of the same
// cause (a source that could not be read, a target that could not be written) and the same
// reason, which the group's sentence gives, so that each path stands whole on a line of its
// own.
QStringList FailureLists(const QList<CCopyFailure> &failures)
{
    struct Group {
        bool unread;
        QString reason;
        QStringList paths;
    };
    QList<Group> groups;
    for (const CCopyFailure &failure : failures) {
        const bool unread = !failure.unreadSource.isEmpty();
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group &g) {
            return g.unread == unread && g.reason == failure.reason;
        });
        if (group == groups.end()) {
            groups.append({unread, failure.reason, {}});
            group = groups.end() - 1;
        }
        group->paths.append(unread ? failure.unreadSource : failure.target);
    }
    QStringList lists;
    for (const Group &group : groups) {
        QString head = OneOrMany(group.paths.size(), "This file could not be ", "These files could not be ")
                       + QLatin1String(group.unread ? "read" : "written");
        if (!group.reason.isEmpty())
            head += QStringLiteral(" (%1)").arg(group.reason);
        lists.append(head + QStringLiteral(":\n") + ListedLines(group.paths));
    }
    return lists;
}

// A survey as the last message lists it: its description, then its file in brackets.
QString SurveyEntry(const CSurveyRecord &survey)
{
    return QStringLiteral("%1 (%2)").arg(survey.GetDescription(), survey.GetFileName());
}

// How a market's files copied from a disc are remembered: "CODE|disc".
QString MarketDiscKey(const QString &code, int disc)
{
    return QStringLiteral("%1|%2").arg(code.toUpper()).arg(disc);
}

// The reason a folder cannot be listed; empty when it can.
QString FolderReadProblem(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return SystemReason(errno);
    ::closedir(dir);
    return QString();
}

} // namespace

bool IsDistributionOwnFile(const QString &name)
{
    static const QStringList ownFiles = [] {
        QStringList files;
        for (const char *program : kProgramNames)
            files.append(QLatin1String(program) + QLatin1String(".exe"));
        files += {QLatin1String(kFooterPicture), QLatin1String(kProgramIconFile),
                  QLatin1String(kSurveyIndexFile), QLatin1String(kCdNumberFile),
                  QLatin1String(kNetworkTipsFile), QLatin1String(kSourceFolderFile),
                  QStringLiteral("Kelvosetup")};
        return files + kChartingLibraryFiles;
    }();
    return ownFiles.contains(name, Qt::CaseInsensitive);
}

QString ShownFolder(const QString &folder)
{
    QString shown = folder;
    while (shown.size() > 1 && shown.endsWith(kPathSeparator))
        shown.chop(1);
    return shown;
}

int ExitCodeOf(KInstallEnd end)
{
    switch (end) {
    case KInstallEnd::Completed:
        return kExitCompleted;
    case KInstallEnd::Cancelled:
    case KInstallEnd::DiscWaitAborted:
        return kExitCancelled;
    case KInstallEnd::Incomplete:
    case KInstallEnd::FolderNotUsable:
        break;
    }
    return kExitFailed;
}

QString InstallFolderProblem(const QString &folder)
{
    const QString target = QDir::cleanPath(folder);
    // The folder itself when it is there, else the nearest one above it that is.
    QString existing = target;
    struct stat info {};
    while (::stat(QFile::encodeName(existing).constData(), &info) != 0) {
        if (errno != ENOENT)
            return QStringLiteral("could not be created (%1)").arg(SystemReason(errno));
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return QStringLiteral("could not be created (%1)").arg(SystemReason(ENOENT));
        existing = parent;
    }
    const bool missing = existing != target;
    const QString verb = missing ? QStringLiteral("could not be created")
                                 : QStringLiteral("cannot be written");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("could not be created (%1)").arg(SystemReason(ENOTDIR));
    // A file made and removed again tells whether the folder takes files (or folders) at all:
    // a read-only file system, a folder of another user.
    QByteArray probe = QFile::encodeName(WithTrailingSeparator(existing)
                                         + QLatin1String(".kelvo-probe.XXXXXX"));
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("%1 (%2)").arg(verb, SystemReason(errno));
    ::close(fd);
    ::unlink(probe.constData());
    return QString();
}

QString InstallFolderProblemText(const QString &folder, const QString &problem)
{
    return QStringLiteral("the installation folder\n%1\n%2").arg(ShownFolder(folder), problem);
}

QString InstallerFolderFile(const QString &fileName, const QString &folder)
{
    if (folder.isEmpty())
        return GetProgramFilePath(fileName);
    return ResolvePathCase(WithTrailingSeparator(folder) + fileName);
}

bool CheckInstalledVersion(const QString &programFile, const QString &sourceFolder,
                           const QString &installFolder, const QString &question,
                           IUserNotifier &notifier)
{
    const QString installed = ResolvePathCase(WithTrailingSeparator(installFolder) + programFile);
    if (!QFileInfo::exists(installed))
        return true;
    const std::optional<qint64> installedTime = GetFileModifiedTime(installed);
    const std::optional<qint64> newTime =
        GetFileModifiedTime(ResolvePathCase(WithTrailingSeparator(sourceFolder) + programFile));
    if (!installedTime || !newTime || *newTime >= *installedTime)
        return true;
    return notifier.AskYesNo(question);
}

bool CInstallation::ReadSourceFolder(const QString &installerFolder)
{
    const QString file = InstallerFolderFile(QLatin1String(kSourceFolderFile), installerFolder);
    const auto fail = [this](const QString &text) {
        m_notifier.ShowMessageOfKind(KMessageKind::Critical, text);
        return false;
    };
    QString reason;
    std::optional<QString> folder = FirstLine(file, &reason);
    if (!folder)
        return fail(QStringLiteral("Error opening\n%1\n(%2)\n%3")
                        .arg(file, reason, QLatin1String(kSourceFolderFilePurpose)));
    *folder = folder->trimmed();
    if (folder->isEmpty())
        return fail(QStringLiteral("The file\n%1\nnames no folder: its first line is empty.\n%2")
                        .arg(file, QLatin1String(kSourceFolderFilePurpose)));
    // A relative folder is meant from where "CDPath.dat" lies, not from wherever the
    // installer happened to be started.
    if (QDir::isRelativePath(*folder))
        *folder = QFileInfo(file).absolutePath() + kPathSeparator + *folder;
    *folder = QDir::cleanPath(*folder);
    const QString problem = FolderReadProblem(*folder);
    if (!problem.isEmpty())
        return fail(QStringLiteral("The distribution folder\n%1\ncannot be read (%3). It is named in\n%2\n"
                                   "Put the distribution disc in, or correct the first line of "
                                   "CDPath.dat.")
                        .arg(*folder, file, problem));
    SetSourceFolder(*folder);
    return true;
}

void CInstallation::SetSourceFolder(const QString &folder)
{
    m_sourceFolder = WithTrailingSeparator(folder);
    m_discFolder = m_sourceFolder;
}

void CInstallation::SetInstallFolder(const QString &folder)
{
    m_installFolder = WithTrailingSeparator(folder);
}

QString CInstallation::SourcePath(const QString &name) const
{
    return ResolvePathCase(m_sourceFolder + name);
}

void CInstallation::AddFailure(const CCopyFailure &failure)
{
    for (const CCopyFailure &known : m_failures) {
        if (known.target == failure.target)
            return;
    }
    m_failures.append(failure);
}

void CInstallation::AddFailures(const QList<CCopyFailure> &failures)
{
    for (const CCopyFailure &failure : failures)
        AddFailure(failure);
}

int CInstallation::ReadCdNumber(const QString &folder) const
{
    const QString where = folder.isEmpty() ? m_sourceFolder : WithTrailingSeparator(folder);
    const std::optional<QString> line = FirstLine(ResolvePathCase(where + QLatin1String(kCdNumberFile)));
    return line ? KNum::Atoi(*line) : 0;
}

KProgramCopy CInstallation::InstallProgram(const QString &name, ICopyProgress *progress)
{
    const QString file = name + QLatin1String(".exe");
    if (IsChartingLibraryFile(file))
        return KProgramCopy::NotInDistribution;
    const QString source = SourcePath(file);
    if (!QFileInfo(source).isFile())
        return KProgramCopy::NotInDistribution;
    const QString target = m_installFolder + file;
    const QByteArray targetPath = QFile::encodeName(target);
    struct stat info {};
    if (::lstat(targetPath.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && ::chmod(targetPath.constData(), (info.st_mode & 07777) | S_IWUSR) != 0) {
        // The path on a line of its own, so that a message box does not break it at a "/".
        m_notifier.ShowMessage(QStringLiteral("%1\ncannot be unlocked!\n(%2)")
                                   .arg(target, SystemReason(errno)));
    }
    QString reason;
    bool unreadable = false;
    if (!CopyShowingProgress(source, target, true, file, progress, &reason, &unreadable)) {
        if (progress && progress->CancelRequested())
            return KProgramCopy::Cancelled;
        AddFailure({target, reason, unreadable ? source : QString()});
        return KProgramCopy::Failed;
    }
    m_installedPrograms.append(file);
    return KProgramCopy::Installed;
}

void CInstallation::CopyIfAbsent(const QString &name, const QString &folder)
{
    const QString target = WithTrailingSeparator(folder) + name;
    if (IsChartingLibraryFile(name) || QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return;
    CopyWholeFile(SourcePath(name), target);
}

bool CInstallation::FindDisc(int disc)
{
    for (const QString &folder : QStringList{m_sourceFolder} + m_volumeLister()) {
        if (ReadCdNumber(folder) == disc) {
            m_discFolder = WithTrailingSeparator(folder);
            return true;
        }
    }
    return false;
}

bool CInstallation::WaitForSurveyCd(const CSurveyRecord &survey, int &currentCd)
{
    const int disc = survey.GetCdNumber();
    if (disc == currentCd)
        return true;
    const auto isThere = [this, disc] { return FindDisc(disc); };
    // Looked for before every wait: a disc put in while the user was asked whether to abort
    // is found without another wait.
    while (!isThere()) {
        if (m_discWaiter.WaitForDisc({disc, ShownEntry(survey.GetDescription()), isThere})
            == KDiscWait::DiscFound)
            break;
        if (m_notifier.AskYesNo(QLatin1String(kAbortQuestion)))
            return false;
    }
    currentCd = disc;
    return true;
}

void CInstallation::MakeShortcut(const QString &target, const QString &link,
                                 const QString &description)
{
    const QString program = ResolvePathCase(target);
    if (!QFileInfo::exists(program)) {
        m_notifier.ShowMessage(target + QLatin1String(" does not exist!"));
        return;
    }
    QString reason;
    if (!CreateShortcut(program, link, description, m_iconPath, &reason))
        AddFailure({link + QLatin1String(".desktop"), reason, {}});
}

void CInstallation::CreateShortcuts(const QString &desktopFolder)
{
    struct Launcher { QLatin1String program; const char *name; const char *description; };
    const Launcher launchers[] = {
        {KConst::ProgramFileName, "Corvane", "Corvane audience survey reports"},
        {KConst::SiblingProgramFileName, "Quadrell", "Quadrell cross-tabulations"},
    };
    // The launchers there are programs for, installed by this run or kept from before, which a
    // desktop folder that cannot be used costs.
    const auto isDue = [this](const Launcher &launcher) {
        return m_installedPrograms.contains(launcher.program, Qt::CaseInsensitive)
               || m_keptPrograms.contains(launcher.program, Qt::CaseInsensitive);
    };
    // A program the distribution lacks, or whose copy failed, gets no launcher; the failure
    // is told with the launcher it cost.
    for (const Launcher &launcher : launchers) {
        if (isDue(launcher))
            continue;
        for (const CCopyFailure &failure : m_failures) {
            if (failure.target.compare(m_installFolder + launcher.program, Qt::CaseInsensitive) == 0)
                m_problems.append(QStringLiteral("The launcher \"%1\" was not made, as its "
                                                 "program could not be installed.")
                                      .arg(QLatin1String(launcher.name)));
        }
    }
    const auto due = std::count_if(std::begin(launchers), std::end(launchers), isDue);
    // With no launcher to make, the desktop folder is neither looked for nor made.
    if (due == 0)
        return;
    const QString notMade = OneOrMany(due, "The desktop launcher was not made", "The desktop launchers were not made");
    QString desktop = desktopFolder;
    if (desktop.isEmpty()) {
        try {
            desktop = GetSpecialFolderPath(KFolderDesktop, false);
        } catch (const CKelvoError &) {
            m_problems.append(notMade + QStringLiteral(": the system names no desktop folder for this user."));
            return;
        }
    }
    QString reason;
    if (!MakeFolderPath(desktop, &reason)) {
        // The folder on a line of its own, so that a message box does not break it at a "/".
        m_problems.append(notMade + QStringLiteral(", as the desktop folder could not be made (%1):\n%2")
                                        .arg(reason, ShownFolder(desktop)));
        return;
    }
    desktop = WithTrailingSeparator(desktop);
    for (const Launcher &launcher : launchers) {
        if (!isDue(launcher))
            continue;
        const QString link = desktop + QLatin1String(launcher.name);
        MakeShortcut(m_installFolder + launcher.program, link,
                     QLatin1String(launcher.description));
        QFile::remove(link + QLatin1String(" 2.desktop"));
    }
}

bool CInstallation::FolderIsUsable(IInstallProgress &progress)
{
    QString problem;
    QString reason;
    if (!MakeFolderPath(m_installFolder, &reason, &m_madeFolders))
        problem = QStringLiteral("could not be created (%1)").arg(reason);
    else
        problem = InstallFolderProblem(m_installFolder);
    if (problem.isEmpty()) {
        switch (m_folderLock.Take(m_installFolder, &reason)) {
        case CFolderLock::KTake::Taken:
            return true;
        case CFolderLock::KTake::InUse:
            problem = QStringLiteral("is being used by another installation, which is still running");
            break;
        case CFolderLock::KTake::Failed:
            problem = QStringLiteral("cannot be written (%1)").arg(reason);
            break;
        }
    }
    progress.SetStatusText(QStringLiteral("Installation failed"));
    m_notifier.ShowMessageOfKind(KMessageKind::Critical,
                                 QStringLiteral("The installation failed: %1.\nNothing was installed.")
                                     .arg(InstallFolderProblemText(m_installFolder, problem)));
    return false;
}

void CInstallation::InstallProgramIcon()
{
    QFile icon{QLatin1String(kProgramIconResource)};
    if (!icon.open(QIODevice::ReadOnly))
        return;
    const QString target = m_installFolder + QLatin1String(kProgramIconFile);
    QString reason;
    if (WriteWholeFile(target, icon.readAll(), 0644, &reason))
        m_iconPath = target;
    else
        AddFailure({target, reason, {}});
}

bool CInstallation::IsUnchosenSurveyFile(const QString &name) const
{
    // A survey's files, and those with the title of its file ("cdb124.pdf", the facts of the
    // survey "cdb124.kelvo") unless that title is no more than the market code.
    const auto matches = [&name](const CSurveyRecord &survey) {
        const QString &field = survey.GetFileName();
        const QString title = field.left(field.lastIndexOf(QLatin1Char('.')));
        return HasTitle(name, field)
               || (title.size() > CSurveyFileInfo(field).MarketCode().size()
                   && HasTitle(name, title));
    };
    bool unchosen = false;
    for (const CSurveyRecord &survey : m_surveyIndex) {
        if (!matches(survey))
            continue;
        if (m_chosen.contains(survey))
            return false;
        unchosen = true;
    }
    return unchosen;
}

QSet<QString> CInstallation::MarketSkip(const CFileCopyList &list) const
{
    QSet<QString> skip = m_triedFiles;
    for (const QString &name : list) {
        if (IsUnchosenSurveyFile(name) || IsDistributionOwnFile(name))
            skip.insert(name);
    }
    return skip;
}

void CInstallation::PlanBytes(const QString &name, qint64 bytes)
{
    if (m_plannedFiles.contains(name))
        return;
    m_plannedFiles.insert(name);
    m_totalBytes += bytes;
}

void CInstallation::PlanRun(IInstallProgress &progress)
{
    for (const char *program : kProgramNames) {
        const QFileInfo source(SourcePath(QLatin1String(program) + QLatin1String(".exe")));
        if (source.isFile())
            PlanBytes(source.fileName(), source.size());
    }
    const QFileInfo footer(SourcePath(QLatin1String(kFooterPicture)));
    if (footer.isFile())
        PlanBytes(QLatin1String(kFooterPicture), footer.size());
    for (const QString &code : ChosenMarkets()) {
        const CFileCopyList list(m_sourceFolder + code + QLatin1String("*.*"));
        for (const auto &[name, bytes] : list.FilesToCopy(MarketSkip(list)))
            PlanBytes(name, bytes);
    }
    // The chosen surveys that another disc is to bring: their bytes are known only when that
    // disc is there.
    m_toCome.clear();
    for (const CSurveyRecord &survey : m_chosen) {
        if (survey.GetCdNumber() != m_driveDisc && !SurveyCopied(survey, m_plannedFiles))
            m_toCome.append(survey);
    }
    m_shownTotal = -1;
    ShowTotal(progress);
}

void CInstallation::ShowTotal(IInstallProgress &progress)
{
    if (m_totalBytes == m_shownTotal && m_toCome.size() == m_shownToCome)
        return;
    // Until its disc is read, each survey still to come keeps as much of the bar as the
    // programs and every survey known at the start, one with another: a share sized then and
    // kept however large the discs read before it turn out, so that the bar moves during
    // every disc's copy.
    progress.SetTotalBytes(m_totalBytes, double(m_toCome.size()) / double(m_chosen.size() + 1));
    m_shownTotal = m_totalBytes;
    m_shownToCome = m_toCome.size();
}

void CInstallation::DropToCome(const QString &code, int disc)
{
    m_toCome.removeIf([&code, disc](const CSurveyRecord &survey) {
        return survey.GetCdNumber() == disc
               && CSurveyFileInfo(survey.GetFileName()).MarketCode().compare(code, Qt::CaseInsensitive) == 0;
    });
}

bool CInstallation::IsOwnFile(const QString &name) const
{
    for (const char *program : kProgramNames) {
        if (name == QLatin1String(program) + QLatin1String(".exe"))
            return true;
    }
    if (name == QLatin1String(kProgramIconFile) || name == QLatin1String(kFooterPicture))
        return true;
    // A file of a chosen survey's market, under the lower-cased name it is copied to.
    for (const QString &code : ChosenMarkets()) {
        if (name == name.toLower()
            && MatchesWildcard(name, code.toLower() + QLatin1String("*.*"), KWildcardRule::OptionalExtension))
            return true;
    }
    return false;
}

void CInstallation::CopyMarketFiles(const QString &code, int disc, IInstallProgress &progress)
{
    const CFileCopyList list(m_discFolder + code + QLatin1String("*.*"));
    const QSet<QString> skip = MarketSkip(list);
    // Files of another disc than the one in the drive were not counted at the start: they
    // take the place of the surveys they bring.
    DropToCome(code, disc);
    for (const auto &[name, bytes] : list.FilesToCopy(skip))
        PlanBytes(name, bytes);
    ShowTotal(progress);
    m_marketDiscs.insert(MarketDiscKey(code, disc));
    const CCopyReport report = list.CopyTo(m_installFolder, &progress, skip);
    for (const QString &name : report.copied) {
        m_copiedFiles.insert(name);
        m_triedFiles.insert(name);
    }
    for (const CCopyFailure &failure : report.failed)
        m_triedFiles.insert(QFileInfo(failure.target).fileName());
    AddFailures(report.failed);
    if (report.stopped)
        throw CRunCancelled();
    BetweenFiles(progress);
}

void CInstallation::InstallMarketFiles(IInstallProgress &progress)
{
    progress.SetStatusText(QStringLiteral("Installing Market Files"));
    for (const QString &code : ChosenMarkets())
        CopyMarketFiles(code, m_driveDisc, progress);
}

QStringList CInstallation::ChosenMarkets() const
{
    CMarketCodeSet done;
    QStringList codes;
    for (const CSurveyRecord &survey : m_chosen) {
        const QString code = CSurveyFileInfo(survey.GetFileName()).MarketCode();
        if (done.Contains(code))
            continue;
        done.Add(code);
        codes.append(code);
    }
    return codes;
}

bool CInstallation::SurveyCopied(const CSurveyRecord &survey, const QSet<QString> &names) const
{
    for (const QString &name : names) {
        if (HasTitle(name, survey.GetFileName()))
            return true;
    }
    return false;
}

bool CInstallation::InstallSurveys(const CSurveyRecordArray &surveys, IInstallProgress &progress)
{
    progress.SetStatusText(QStringLiteral("Installing Surveys"));
    int currentCd = m_driveDisc;
    for (const CSurveyRecord &survey : surveys) {
        const QString code = CSurveyFileInfo(survey.GetFileName()).MarketCode();
        const int disc = survey.GetCdNumber();
        const auto notFound = [&] {
            if (!SurveyCopied(survey, m_triedFiles))
                m_notFound.append(SurveyEntry(survey));
        };
        // The market's files of the survey's own disc are in already.
        if (m_marketDiscs.contains(MarketDiscKey(code, disc))) {
            notFound();
            continue;
        }
        if (SurveyCopied(survey, m_triedFiles)) {
            // Its files came from another disc (a distribution in one folder, say), which is
            // not asked for again; its own disc may hold more of its market, which comes in
            // when that disc is there.
            if (disc != currentCd && !FindDisc(disc)) {
                m_ownDiscMissing.append(SurveyEntry(survey) + QStringLiteral(", disc %1").arg(disc));
                DropToCome(code, disc);
                ShowTotal(progress);
                continue;
            }
            currentCd = disc;
        } else if (!WaitForSurveyCd(survey, currentCd)) {
            return false;
        }
        CopyMarketFiles(code, disc, progress);
        notFound();
    }
    return true;
}

QString CompleteMessage(const QString &installFolder)
{
    // The folder stands on a line of its own, so that a message box does not break it at a
    // "/".
    return QStringLiteral("Installation Complete\n\n"
                          "The installation has been successfully completed!\n"
                          "Corvane is installed in the folder\n%1\n"
                          "To launch Corvane, please use the icons that have been installed on "
                          "your desktop.")
        .arg(ShownFolder(installFolder));
}

QString CInstallation::CompletionMessage() const
{
    if (Complete())
        return CompleteMessage(m_installFolder);
    QStringList parts;
    parts.append(QStringLiteral("The installation is not complete."));
    parts.append(FailureLists(m_failures));
    parts.append(m_problems);
    if (!m_ownDiscMissing.isEmpty())
        parts.append(OneOrMany(m_ownDiscMissing.size(),
                               "This survey was copied from another disc than its own, which was "
                               "not there; files of its market that only its own disc holds were "
                               "not installed:\n",
                               "These surveys were copied from another disc than their own, "
                               "which was not there; files of their markets that only their own "
                               "disc holds were not installed:\n")
                     + ListedLines(m_ownDiscMissing));
    if (!m_notFound.isEmpty())
        parts.append(OneOrMany(m_notFound.size(), "This was not found:\n", "These were not found:\n")
                     + ListedLines(m_notFound)
                     + OneOrMany(m_notFound.size(), "\nIt was looked for in the distribution folder\n",
                                 "\nThey were looked for in the distribution folder\n")
                     + ShownFolder(m_sourceFolder));
    return parts.join(QStringLiteral("\n\n"));
}

QStringList CInstallation::CopiedBeforeCancel(const CSurveyRecordArray &surveys) const
{
    QStringList copied;
    if (!m_installedPrograms.isEmpty())
        copied.append(OneOrMany(m_installedPrograms.size(), "the program ", "the programs ")
                      + m_installedPrograms.join(QStringLiteral(", ")));
    if (!m_iconPath.isEmpty())
        copied.append(QStringLiteral("the program's icon ") + QLatin1String(kProgramIconFile));
    if (m_footerCopied)
        copied.append(QStringLiteral("the footer picture ") + QLatin1String(kFooterPicture));
    QStringList surveysIn;
    QSet<QString> surveyFiles;
    for (const CSurveyRecord &survey : surveys) {
        if (!SurveyCopied(survey, m_copiedFiles))
            continue;
        surveysIn.append(SurveyEntry(survey));
        for (const QString &name : m_copiedFiles) {
            if (HasTitle(name, survey.GetFileName()))
                surveyFiles.insert(name);
        }
    }
    if (!surveysIn.isEmpty())
        copied.append(OneOrMany(surveysIn.size(), "the survey\n", "the surveys\n") + ListedLines(surveysIn));
    const QSet<QString> others = m_copiedFiles - surveyFiles;
    if (!others.isEmpty()) {
        // Named by the codes of their markets, as their names begin.
        QStringList markets;
        for (const QString &code : ChosenMarkets()) {
            if (std::any_of(others.begin(), others.end(), [&code](const QString &name) {
                    return name.startsWith(code, Qt::CaseInsensitive);
                }))
                markets.append(code.toUpper());
        }
        copied.append(QStringLiteral("%1 other %2 of the %3 %4")
                          .arg(others.size())
                          .arg(OneOrMany(others.size(), "file", "files"),
                               OneOrMany(markets.size(), "market", "markets"),
                               markets.join(QStringLiteral(", "))));
    }
    return copied;
}

KInstallEnd CInstallation::EndCancelled(const CSurveyRecordArray &surveys, KInstallEnd end)
{
    const QStringList copied = CopiedBeforeCancel(surveys);
    m_folderLock.Release();
    // A run that copied nothing takes back the folders it made, as far as they are empty.
    if (copied.isEmpty())
        RemoveEmptyFolders(m_madeFolders);
    // The folder stands on a line of its own, so that a message box does not break it at a
    // "/".
    QString text = QLatin1String(kCancelledMessage) + QStringLiteral("\n\n");
    if (copied.isEmpty())
        text += QStringLiteral("Nothing was copied into the installation folder\n%1")
                    .arg(ShownFolder(m_installFolder));
    else
        text += QStringLiteral("The installation folder\n%1\nkeeps what was copied before the cancel:\n%2")
                    .arg(ShownFolder(m_installFolder), copied.join(QLatin1Char('\n')));
    m_notifier.ShowMessageOfKind(KMessageKind::Warning, text + QStringLiteral("\nNo desktop launcher was made."));
    return end;
}

KInstallEnd CInstallation::RunInstallSteps(const CSurveyRecordArray &surveys,
                                           IInstallProgress &progress,
                                           const QString &desktopFolder)
{
    m_failures.clear();
    m_problems.clear();
    m_notFound.clear();
    m_installedPrograms.clear();
    m_keptPrograms.clear();
    m_iconPath.clear();
    m_footerCopied = false;
    m_copiedFiles.clear();
    m_triedFiles.clear();
    m_marketDiscs.clear();
    m_ownDiscMissing.clear();
    m_madeFolders.clear();
    m_chosen = surveys;
    m_discFolder = m_sourceFolder;
    const int driveDisc = ReadCdNumber();
    m_driveDisc = driveDisc > 0 ? driveDisc : 1;
    m_plannedFiles.clear();
    m_totalBytes = 0;
    try {
        progress.SetStatusText(QStringLiteral("Creating Folders"));
        if (!FolderIsUsable(progress))
            return KInstallEnd::FolderNotUsable;
        RemoveLeftoverTemporaries(m_installFolder, [this](const QString &name) { return IsOwnFile(name); });
        const QString help = m_installFolder + QLatin1String(kHelpFolder);
        QString reason;
        if (!MakeFolderPath(help, &reason, &m_madeFolders))
            AddFailure({WithTrailingSeparator(help), reason, {}});
        PlanRun(progress);

        progress.SetStatusText(QStringLiteral("Installing Application Files"));
        for (const char *program : kProgramNames) {
            const QString name = QLatin1String(program);
            const KProgramCopy copy = InstallProgram(name, &progress);
            if (copy == KProgramCopy::Cancelled)
                throw CRunCancelled();
            if (copy == KProgramCopy::NotInDistribution) {
                // A distribution of surveys alone updates an installation: the programs
                // installed before stay and count as installed.
                const QString file = name + QLatin1String(".exe");
                if (QFileInfo(ResolvePathCase(m_installFolder + file)).isFile())
                    m_keptPrograms.append(file);
                else if (file == KConst::ProgramFileName)
                    m_notFound.append(KConst::ProgramFileName);
            }
            BetweenFiles(progress);
        }
        // The icon is for the launchers, which the programs of this run and those kept get.
        if (!m_installedPrograms.isEmpty() || !m_keptPrograms.isEmpty()) {
            progress.ShowCopying(QLatin1String(kProgramIconFile), 0);
            InstallProgramIcon();
        }
        const QString footer = SourcePath(QLatin1String(kFooterPicture));
        const QString footerTarget = m_installFolder + QLatin1String(kFooterPicture);
        bool unreadable = false;
        if (QFileInfo::exists(footer)) {
            m_footerCopied = CopyShowingProgress(footer, footerTarget, false, QLatin1String(kFooterPicture),
                                                 &progress, &reason, &unreadable);
            if (!m_footerCopied && !progress.CancelRequested())
                AddFailure({footerTarget, reason, unreadable ? footer : QString()});
        }
        BetweenFiles(progress);

        InstallMarketFiles(progress);
        if (!InstallSurveys(surveys, progress))
            return EndCancelled(surveys, KInstallEnd::DiscWaitAborted);

        progress.SetStatusText(QStringLiteral("Creating Shortcuts"));
        CreateShortcuts(desktopFolder);
    } catch (const CRunCancelled &) {
        return EndCancelled(surveys, KInstallEnd::Cancelled);
    }
    m_folderLock.Release();
    progress.SetFull();
    const bool complete = Complete();
    m_notifier.ShowMessageOfKind(complete ? KMessageKind::Information : KMessageKind::Warning,
                                 CompletionMessage());
    return complete ? KInstallEnd::Completed : KInstallEnd::Incomplete;
}
