#pragma once

#include "common/AppSettings.h"
#include "common/PathName.h"

#include <QString>

#include <array>

// The current-survey record: where the chosen survey is and where it was listed from. The
// Change Survey dialog fills it; the settings store keeps its list index, path and folder.
class CSurveyFileLocator
{
public:
    CSurveyFileLocator() = default;
    virtual ~CSurveyFileLocator() = default;

    // The market's logo beside the surveys: the first of "bmp", "jpg" and "gif" that exists,
    // else the "gif" path.
    virtual QString GetLogoPath() const;
    // out = data folder + the first three characters of the survey's title + "." + extension
    // (a file named with other letter case is found); returns whether that file exists.
    virtual bool BuildMarketFilePath(QString &out, const QString &extension) const;

    SurveyChoice ToChoice() const { return {listIndex, surveyPath.GetPath(), dataFolder}; }
    static CSurveyFileLocator FromChoice(const SurveyChoice &choice);

    int listIndex = -1;
    CPathName surveyPath;
    QString dataFolder; // ends in the separator
    std::array<QString, 4> extraTexts; // carried and copied with the record, not read here
};
