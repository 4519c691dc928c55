#include "installer/Installation.h"

#include "installer/DesktopLauncher.h"
#include "installer/DiscWaiter.h"
#include "installer/SurveyRecord.h"
#include "installer/WholeFile.h"

#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/PathName.h"
#include "common/TextList.h"
#include "common/UserFolders.h"
#include "common/UserNotifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

namespace {

const char kSourceFolderFile[] = "CDPath.dat";
const char kCdNumberFile[] = "cd.id";
const char kAbortQuestion[] = "This will abort the installation.  Are you sure?";
// The success, said once the run has succeeded (the wizard's last page comes before it).
const char kCompleteMessage[] = "Installation Complete\n\n"
                                "The installation has been successfully completed!\n"
                                "To launch Corvane, please use the icons that have been installed "
                                "on your desktop.";
const char kCancelledMessage[] = "Installation Cancelled";
// The programs installed from the distribution, each with ".exe".
const char *const kProgramNames[] = {"kelvo32", "kelvo32_sr", "qdrl32"};
const char kFooterPicture[] = "footer.bmp";
const char kHelpFolder[] = "help";
// The most entries the last message names one by one, in each of its lists.
constexpr qsizetype kListedAtMost = 20;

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

// Line 1 of a text file; none when the file cannot be read or has no line.
std::optional<QString> FirstLine(const QString &path, QString *error = nullptr)
{
    CTextList lines;
    try {
        lines.ReadLines(path, CTextList::KeepCase, true);
    } catch (const CKelvoError &e) {
        if (error)
            *error = e.text();
        return std::nullopt;
    }
    if (lines.isEmpty()) {
        if (error)
            *error = QStringLiteral("Error opening ") + path;
        return std::nullopt;
    }
    return lines.first();
}

// The entries of a list, at most kListedAtMost of them, one a line.
QString ListedLines(const QStringList &entries)
{
    QString text = entries.mid(0, kListedAtMost).join(QLatin1Char('\n'));
    if (entries.size() > kListedAtMost)
        text += QStringLiteral("\n... and %1 more").arg(entries.size() - kListedAtMost);
    return text;
}

} // namespace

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
    QString error;
    std::optional<QString> folder = FirstLine(file, &error);
    if (folder)
        *folder = folder->trimmed();
    if (!folder || folder->isEmpty()) {
        m_notifier.ShowMessageOfKind(KMessageKind::Critical,
                                     folder ? QStringLiteral("Error opening ") + file : error);
        return false;
    }
    // A relative folder is meant from where "CDPath.dat" lies, not from wherever the
    // installer happened to be started.
    if (QDir::isRelativePath(*folder))
        *folder = QFileInfo(file).absolutePath() + kPathSeparator + *folder;
    SetSourceFolder(QDir::cleanPath(*folder));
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

void CInstallation::AddFailures(const QStringList &targets)
{
    for (const QString &target : targets) {
        if (!m_failures.contains(target))
            m_failures.append(target);
    }
}

int CInstallation::ReadCdNumber(const QString &folder) const
{
    const QString where = folder.isEmpty() ? m_sourceFolder : WithTrailingSeparator(folder);
    const std::optional<QString> line =
        FirstLine(ResolvePathCase(where + QLatin1String(kCdNumberFile)));
    return line ? KNum::Atoi(*line) : 0;
}

KProgramCopy CInstallation::InstallProgram(const QString &name)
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
        m_notifier.ShowMessage(QStringLiteral("%1 cannot be unlocked!\nError Code: %2")
                                   .arg(target)
                                   .arg(errno));
    }
    if (!CopyWholeFile(source, target, true)) {
        AddFailures({target});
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

bool CInstallation::WaitForSurveyCd(const CSurveyRecord &survey, int &currentCd)
{
    const int disc = survey.GetCdNumber();
    if (disc == currentCd)
        return true;
    const auto discIsThere = [this, disc](const QStringList &newVolumes) {
        for (const QString &folder : QStringList{m_sourceFolder} + newVolumes) {
            if (ReadCdNumber(folder) == disc) {
                m_discFolder = WithTrailingSeparator(folder);
                return true;
            }
        }
        return false;
    };
    if (!discIsThere({})) {
        for (;;) {
            if (m_discWaiter.WaitForDisc({disc, survey.GetDescription(), discIsThere})
                == KDiscWait::DiscFound)
                break;
            if (m_notifier.AskYesNo(QLatin1String(kAbortQuestion)))
                return false;
        }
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
    if (!CreateShortcut(program, link, description, m_iconPath))
        AddFailures({link + QLatin1String(".desktop")});
}

void CInstallation::CreateShortcuts(const QString &desktopFolder)
{
    QString desktop = desktopFolder;
    if (desktop.isEmpty()) {
        try {
            desktop = GetSpecialFolderPath(KFolderDesktop, true);
        } catch (const CKelvoError &error) {
            m_notifier.ShowMessageOfKind(KMessageKind::Warning,
                                         error.text()
                                             + QStringLiteral("\nThe desktop launchers were not made."));
            return;
        }
    }
    if (!QFileInfo(desktop).isDir() && !QDir().mkpath(desktop)) {
        m_notifier.ShowMessageOfKind(KMessageKind::Warning,
                                     QStringLiteral("Could not make the desktop folder %1\n"
                                                    "The desktop launchers were not made.")
                                         .arg(desktop));
        AddFailures({WithTrailingSeparator(desktop)});
        return;
    }
    desktop = WithTrailingSeparator(desktop);
    struct Launcher { QLatin1String program; const char *name; const char *description; };
    const Launcher launchers[] = {
        {KConst::ProgramFileName, "Corvane", "Corvane audience survey reports"},
        {KConst::SiblingProgramFileName, "Quadrell", "Quadrell cross-tabulations"},
    };
    for (const Launcher &launcher : launchers) {
        // A program the distribution lacks, or whose copy failed (and is listed so), gets
        // no launcher.
        if (!m_installedPrograms.contains(launcher.program, Qt::CaseInsensitive))
            continue;
        const QString link = desktop + QLatin1String(launcher.name);
        MakeShortcut(m_installFolder + launcher.program, link,
                     QLatin1String(launcher.description));
        QFile::remove(link + QLatin1String(" 2.desktop"));
    }
}

bool CInstallation::FolderIsUsable(IInstallProgress &progress)
{
    QString reason;
    errno = 0;
    if (!QDir().mkpath(m_installFolder)) {
        reason = QStringLiteral("could not be created");
        if (errno != 0)
            reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    } else {
        // A file made and removed again tells whether the folder takes files at all (a
        // read-only file system, a folder of another user), before anything is copied.
        QByteArray probe = QFile::encodeName(m_installFolder + QLatin1String(".kelvo-probe.XXXXXX"));
        const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
        if (fd < 0) {
            reason = QStringLiteral("cannot be written (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        } else {
            ::close(fd);
            ::unlink(probe.constData());
        }
    }
    if (reason.isEmpty())
        return true;
    progress.SetStatusText(QStringLiteral("Installation failed"));
    m_notifier.ShowMessageOfKind(KMessageKind::Critical,
                                 QStringLiteral("The installation failed: the installation folder "
                                                "%1 %2.\nNothing was installed.")
                                     .arg(m_installFolder, reason));
    return false;
}

void CInstallation::InstallProgramIcon()
{
    QFile icon{QLatin1String(kProgramIconResource)};
    if (!icon.open(QIODevice::ReadOnly))
        return;
    const QString target = m_installFolder + QLatin1String(kProgramIconFile);
    if (WriteWholeFile(target, icon.readAll(), 0644))
        m_iconPath = target;
    else
        AddFailures({target});
}

void CInstallation::InstallMarketFiles(const CSurveyRecordArray &surveys,
                                       IInstallProgress &progress)
{
    progress.SetStatusText(QStringLiteral("Installing Market Files"));
    CMarketCodeSet done;
    for (const CSurveyRecord &survey : surveys) {
        const QString code = CSurveyFileInfo(survey.GetFileName()).MarketCode();
        if (done.Contains(code))
            continue;
        done.Add(code);
        AddFailures(CFileCopyList(m_sourceFolder + code + QLatin1String("*.*"))
                        .CopyTo(m_installFolder, &progress));
        BetweenFiles(progress);
    }
}

bool CInstallation::InstallSurveys(const CSurveyRecordArray &surveys, IInstallProgress &progress)
{
    progress.SetStatusText(QStringLiteral("Installing Surveys"));
    int currentCd = 1;
    for (const CSurveyRecord &survey : surveys) {
        if (!WaitForSurveyCd(survey, currentCd))
            return false;
        const CFileCopyList files(m_discFolder + survey.GetFileName() + QLatin1String(".*"));
        if (files.isEmpty())
            m_notFound.append(QStringLiteral("%1 (%2)").arg(survey.GetDescription(), survey.GetFileName()));
        AddFailures(files.CopyTo(m_installFolder, &progress));
        BetweenFiles(progress);
    }
    return true;
}

QString CInstallation::CompletionMessage() const
{
    if (m_failures.isEmpty() && m_notFound.isEmpty())
        return QLatin1String(kCompleteMessage);
    QStringList parts;
    parts.append(QStringLiteral("The installation is not complete."));
    if (!m_failures.isEmpty())
        parts.append(QStringLiteral("These files could not be written:\n") + ListedLines(m_failures));
    if (!m_notFound.isEmpty())
        parts.append(QStringLiteral("These were not found in the distribution %1:\n").arg(m_sourceFolder)
                     + ListedLines(m_notFound));
    return parts.join(QStringLiteral("\n\n"));
}

KInstallEnd CInstallation::RunInstallSteps(const CSurveyRecordArray &surveys,
                                           IInstallProgress &progress,
                                           const QString &desktopFolder)
{
    m_failures.clear();
    m_notFound.clear();
    m_installedPrograms.clear();
    m_iconPath.clear();
    m_discFolder = m_sourceFolder;
    try {
        CMarketCodeSet markets;
        int marketCount = 0;
        for (const CSurveyRecord &survey : surveys) {
            const QString code = CSurveyFileInfo(survey.GetFileName()).MarketCode();
            if (!markets.Contains(code)) {
                markets.Add(code);
                ++marketCount;
            }
        }
        progress.SetRange(2 + marketCount + static_cast<int>(surveys.size()));

        progress.SetStatusText(QStringLiteral("Creating Folders"));
        if (!FolderIsUsable(progress))
            return KInstallEnd::FolderNotUsable;
        const QString help = m_installFolder + QLatin1String(kHelpFolder);
        if (!QDir().mkpath(help))
            AddFailures({WithTrailingSeparator(help)});
        progress.StepIt();

        progress.SetStatusText(QStringLiteral("Installing Application Files"));
        const int programSteps = static_cast<int>(std::size(kProgramNames)) + 2;
        int programStep = 0;
        for (const char *program : kProgramNames) {
            const QString name = QLatin1String(program);
            progress.ShowCopying(name + QLatin1String(".exe"), double(programStep++) / programSteps);
            if (InstallProgram(name) == KProgramCopy::NotInDistribution
                && name + QLatin1String(".exe") == KConst::ProgramFileName)
                m_notFound.append(KConst::ProgramFileName);
            BetweenFiles(progress);
        }
        progress.ShowCopying(QLatin1String(kProgramIconFile), double(programStep++) / programSteps);
        InstallProgramIcon();
        const QString footer = SourcePath(QLatin1String(kFooterPicture));
        const QString footerTarget = m_installFolder + QLatin1String(kFooterPicture);
        progress.ShowCopying(QLatin1String(kFooterPicture), double(programStep) / programSteps);
        if (!CopyWholeFile(footer, footerTarget) && QFileInfo::exists(footer))
            AddFailures({footerTarget});
        BetweenFiles(progress);
        progress.StepIt();

        InstallMarketFiles(surveys, progress);
        if (!InstallSurveys(surveys, progress))
            return KInstallEnd::DiscWaitAborted;

        progress.SetStatusText(QStringLiteral("Creating Shortcuts"));
        CreateShortcuts(desktopFolder);
    } catch (const CRunCancelled &) {
        m_notifier.ShowMessageOfKind(KMessageKind::Warning, QLatin1String(kCancelledMessage));
        return KInstallEnd::Cancelled;
    }
    progress.SetFull();
    const bool complete = m_failures.isEmpty() && m_notFound.isEmpty();
    m_notifier.ShowMessageOfKind(complete ? KMessageKind::Information : KMessageKind::Warning,
                                 CompletionMessage());
    return complete ? KInstallEnd::Completed : KInstallEnd::Incomplete;
}
