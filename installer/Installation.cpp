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

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

const char kSourceFolderFile[] = "CDPath.dat";
const char kCdNumberFile[] = "cd.id";
const char kAbortQuestion[] = "This will abort the installation.  Are you sure?";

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
    CopyWholeFile(SourcePath(file), target, true);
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
    CreateShortcut(program, link, description);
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
