/*
 * Builds the survey's data folder path below the user's documents and resolves file names inside a
 * folder, reusing any existing name that differs only in letter case.
 */
#include "selection/SurveyDataFolder.h"

#include "common/PathName.h"
#include "common/UserFolders.h"

#include <QFileInfo>

QString SurveyDataFolder(const QString &surveyFileTitle)
{
    QString documents = GetSpecialFolderPath(KFolderDocuments, true);
    if (!documents.endsWith(QLatin1Char('/')))
        documents += QLatin1Char('/');
    const QString wanted = documents + QStringLiteral("Kelvo/Selections/") + surveyFileTitle;
    const QString found = ResolvePathCase(wanted);
    // An empty title, or a lookup that finds no differently cased folder, falls through to
    // GetUserDataFolder.
    if (!surveyFileTitle.isEmpty() && found != wanted && QFileInfo(found).isDir())
        return found + QLatin1Char('/');
    return GetUserDataFolder(surveyFileTitle);
}

QString FileInFolder(const QString &folder, const QString &fileName)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return ResolvePathCase(path + fileName);
}
