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
#include <sys/stat.h>

namespace {

const char kSourceFolderFile[] = "CDPath.dat";
const char kCdNumberFile[] = "cd.id";
const char kAbortQuestion[] = "This will abort the installation.  Are you sure?";
const char kCompleteMessage[] = "Installation Complete";
const char kCancelledMessage[] = "Installation Cancelled";
// The programs installed from the distribution, each with ".exe".
const char *const kProgramNames[] = {"kelvo32", "kelvo32_sr", "qdrl32"};
const char kFooterPicture[] = "footer.bmp";
const char kHelpFolder[] = "help";
// The most failures the last message names one by one.
constexpr qsizetype kFailuresShown = 20;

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

} // namespace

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
    QString error;
    const std::optional<QString> folder =
        FirstLine(InstallerFolderFile(QLatin1String(kSourceFolderFile), installerFolder), &error);
    if (!folder) {
        m_notifier.ShowMessage(error);
        return false;
    }
    SetSourceFolder(*folder);
    return true;
}

void CInstallation::SetSourceFolder(const QString &folder)
{
    m_sourceFolder = WithTrailingSeparator(folder);
}

void CInstallation::SetInstallFolder(const QString &folder)
{
    m_installFolder = WithTrailingSeparator(folder);
}

QString CInstallation::SourcePath(const QString &name) const
{
    return ResolvePathCase(m_sourceFolder + name);
}

int CInstallation::ReadCdNumber() const
{
    const std::optional<QString> line = FirstLine(SourcePath(QLatin1String(kCdNumberFile)));
    return line ? KNum::Atoi(*line) : 0;
}

void CInstallation::InstallProgram(const QString &name)
{
    const QString file = name + QLatin1String(".exe");
    if (IsChartingLibraryFile(file))
        return;
    const QString target = m_installFolder + file;
    const QByteArray targetPath = QFile::encodeName(target);
    struct stat info {};
    if (::lstat(targetPath.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && ::chmod(targetPath.constData(), (info.st_mode & 07777) | S_IWUSR) != 0) {
        m_notifier.ShowMessage(QStringLiteral("%1 cannot be unlocked!\nError Code: %2")
                                   .arg(target)
                                   .arg(errno));
    }
    const QString source = SourcePath(file);
    if (!CopyWholeFile(source, target, true) && QFileInfo::exists(source))
        m_failures.append(target);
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
    if (survey.GetCdNumber() == currentCd)
        return true;
    for (;;) {
        if (m_discWaiter.WaitForDevice() == KDiscWait::CancelPressed) {
            if (m_notifier.AskYesNo(QLatin1String(kAbortQuestion)))
                return false;
            continue;
        }
        if (ReadCdNumber() == survey.GetCdNumber()) {
            currentCd = survey.GetCdNumber();
            return true;
        }
    }
}

void CInstallation::MakeShortcut(const QString &target, const QString &link,
                                 const QString &description)
{
    const QString program = ResolvePathCase(target);
    if (!QFileInfo::exists(program)) {
        m_notifier.ShowMessage(target + QLatin1String(" does not exist!"));
        return;
    }
    if (!CreateShortcut(program, link, description))
        m_failures.append(link + QLatin1String(".desktop"));
}

void CInstallation::CreateShortcuts(const QString &desktopFolder)
{
    QString desktop = desktopFolder;
    if (desktop.isEmpty()) {
        try {
            desktop = GetSpecialFolderPath(KFolderDesktop, false);
        } catch (const CKelvoError &error) {
            m_notifier.ShowMessage(error.text());
            return;
        }
    }
    if (!QFileInfo(desktop).isDir()) {
        m_notifier.ShowMessage(QStringLiteral("Could not find the desktop folder %1\n"
                                              "The desktop launchers were not made.")
                                   .arg(desktop));
        return;
    }
    desktop = WithTrailingSeparator(desktop);
    struct Launcher { QLatin1String program; const char *name; const char *description; };
    const Launcher launchers[] = {
        {KConst::ProgramFileName, "Corvane", "Corvane for Windows"},
        {KConst::SiblingProgramFileName, "Quadrell", "Quadrell for Windows"},
    };
    for (const Launcher &launcher : launchers) {
        const QString link = desktop + QLatin1String(launcher.name);
        MakeShortcut(m_installFolder + launcher.program, link,
                     QLatin1String(launcher.description));
        QFile::remove(link + QLatin1String(" 2.desktop"));
    }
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
        m_failures += CFileCopyList(m_sourceFolder + code + QLatin1String("*.*"))
                          .CopyTo(m_installFolder, &progress);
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
        m_failures += CFileCopyList(m_sourceFolder + survey.GetFileName() + QLatin1String(".*"))
                          .CopyTo(m_installFolder, &progress);
        BetweenFiles(progress);
    }
    return true;
}

QString CInstallation::CompletionMessage() const
{
    QString text = QLatin1String(kCompleteMessage);
    if (m_failures.isEmpty())
        return text;
    text += QStringLiteral(", except for these files, which could not be written:\n");
    text += m_failures.mid(0, kFailuresShown).join(QLatin1Char('\n'));
    if (m_failures.size() > kFailuresShown)
        text += QStringLiteral("\n... and %1 more").arg(m_failures.size() - kFailuresShown);
    return text;
}

KInstallEnd CInstallation::RunInstallSteps(const CSurveyRecordArray &surveys,
                                           IInstallProgress &progress,
                                           const QString &desktopFolder)
{
    m_failures.clear();
    try {
        progress.SetRange(30 + 2 * static_cast<int>(surveys.size()));

        progress.SetStatusText(QStringLiteral("Creating Folders"));
        if (!QDir().mkpath(m_installFolder)) {
            m_notifier.ShowMessage(QStringLiteral("Could not create the installation folder %1\n"
                                                  "Nothing was installed.")
                                       .arg(m_installFolder));
            return KInstallEnd::FolderNotCreated;
        }
        const QString help = m_installFolder + QLatin1String(kHelpFolder);
        if (!QDir().mkpath(help))
            m_failures.append(WithTrailingSeparator(help));
        progress.StepIt();

        progress.SetStatusText(QStringLiteral("Installing Application Files"));
        for (const char *program : kProgramNames) {
            InstallProgram(QLatin1String(program));
            BetweenFiles(progress);
        }
        const QString footer = SourcePath(QLatin1String(kFooterPicture));
        const QString footerTarget = m_installFolder + QLatin1String(kFooterPicture);
        if (!CopyWholeFile(footer, footerTarget) && QFileInfo::exists(footer))
            m_failures.append(footerTarget);
        BetweenFiles(progress);

        InstallMarketFiles(surveys, progress);
        if (!InstallSurveys(surveys, progress))
            return KInstallEnd::DiscWaitAborted;

        progress.SetStatusText(QStringLiteral("Creating Shortcuts"));
        CreateShortcuts(desktopFolder);
    } catch (const CRunCancelled &) {
        m_notifier.ShowMessage(QLatin1String(kCancelledMessage));
        return KInstallEnd::Cancelled;
    }
    progress.SetFull();
    m_notifier.ShowMessage(CompletionMessage());
    return KInstallEnd::Completed;
}
