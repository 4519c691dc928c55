/*
 * Builds paths for the current survey's market files from its data folder and title, and converts
 * the record to and from the stored choice.
 */
#include "survey/SurveyFileLocator.h"

#include <QFileInfo>

CSurveyFileLocator CSurveyFileLocator::FromChoice(const SurveyChoice &choice)
{
    CSurveyFileLocator locator;
    locator.listIndex = choice.listIndex;
    locator.surveyPath.SetPath(choice.surveyPath);
    locator.dataFolder = choice.dataFolder;
    return locator;
}

bool CSurveyFileLocator::BuildMarketFilePath(QString &out, const QString &extension) const
{
    // With title "ABCDEF" and extension "bmp", out becomes the folder plus "ABC.bmp", and it keeps
    // that built path when no file is found.
    out = dataFolder + surveyPath.GetTitle().left(3) + QLatin1Char('.') + extension;
    const QString found = ResolvePathCase(out);
    if (QFileInfo(found).isFile()) {
        out = found;
        return true;
    }
    return false;
}

QString CSurveyFileLocator::GetLogoPath() const
{
    QString path;
    for (const char *extension : {"bmp", "jpg", "gif"}) {
        if (BuildMarketFilePath(path, QString::fromLatin1(extension)))
            return path;
    }
    return path; // the "gif" path, built last
}
