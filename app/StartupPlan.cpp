/*
 * Makes the start-up decisions from what lies on disk: whether a survey folder holds this
 * program's or the sibling's survey files, which action start-up takes, and which folder to offer
 * when nothing is remembered. Folder results always carry a trailing separator, so later joins
 * with a file name need none.
 */
#include "app/StartupPlan.h"

#include "common/Constants.h"
#include "common/PathName.h"

#include <QDir>
#include <QFileInfo>

bool CStartupPlan::SurveyFolderHasFiles(const QString &surveyPath, const QString &extension)
{
    const QString folder = CPathName(surveyPath).GetFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    for (const QString &name : ListMatchingEntries(folder + QStringLiteral("*.") + extension)) {
        // The isFile test skips folders whose names happen to match the pattern.
        if (QFileInfo(folder + name).isFile())
            return true;
    }
    return false;
}

bool CStartupPlan::HasOnlySiblingSurveys(const QString &surveyPath)
{
    return SurveyFolderHasFiles(surveyPath, KConst::SiblingSurveyExtension)
           && !SurveyFolderHasFiles(surveyPath, KConst::SurveyExtension);
}

CStartupPlan::EAction CStartupPlan::Decide(const CSurveyFileLocator &remembered, bool noChangeSurveyOnStartup)
{
    const QString path = remembered.surveyPath.GetPath();
    // The sibling check comes first, so a folder holding only the sibling's surveys hands over
    // even when the user asked not to choose on start-up. An empty path names no folder, so it
    // falls through to the later checks.
    if (HasOnlySiblingSurveys(path))
        return HandOverToSibling;
    if (noChangeSurveyOnStartup && !path.isEmpty() && QFileInfo(path).isFile())
        return ApplyRemembered;
    return ChooseSurvey;
}

namespace {
bool HoldsSurveys(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QString withSeparator = folder;
    // The added separator makes SurveyFolderHasFiles read the folder itself as the survey path's
    // folder.
    if (!withSeparator.endsWith(kPathSeparator))
        withSeparator += kPathSeparator;
    return CStartupPlan::SurveyFolderHasFiles(withSeparator, KConst::SurveyExtension);
}

QString WithSeparator(const QString &folder)
{
    // cleanPath drops a trailing separator except on a root, so exactly one separator ends the
    // result; "data/sample/" becomes the absolute path of data/sample with one separator added.
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!path.endsWith(kPathSeparator))
        path += kPathSeparator;
    return path;
}
} // namespace

QString CStartupPlan::FindSampleFolder(const QString &variableValue, const QString &programFolder)
{
    if (HoldsSurveys(variableValue))
        return WithSeparator(variableValue);
    if (!programFolder.isEmpty()) {
        const QString beside = programFolder + (programFolder.endsWith(kPathSeparator) ? QString() : QString(kPathSeparator))
                               + QStringLiteral("sample");
        if (HoldsSurveys(beside))
            return WithSeparator(beside);
    }
    return QString();
}

QString CStartupPlan::FindStartFolder(const QString &currentFolder, const QString &variableValue,
                                     const QString &programFolder)
{
    for (const QString &folder : {currentFolder, programFolder}) {
        if (HoldsSurveys(folder))
            return WithSeparator(folder);
    }
    return FindSampleFolder(variableValue, programFolder);
}

bool CStartupPlan::OfferSampleFolder(CSurveyFileLocator &record, const QString &sampleFolder)
{
    // A record holding any stored path or folder, even just a folder, is left as it is.
    if (sampleFolder.isEmpty() || !record.surveyPath.GetPath().isEmpty() || !record.dataFolder.isEmpty())
        return false;
    record.dataFolder = sampleFolder;
    return true;
}
