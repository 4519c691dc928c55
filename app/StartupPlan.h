#pragma once

#include "survey/SurveyFileLocator.h"

#include <QString>

// What the program does first, decided from the remembered survey and what lies on disk.
class CStartupPlan
{
public:
    enum EAction {
        HandOverToSibling, // the folder holds only the sibling program's surveys
        ApplyRemembered,   // open the remembered survey without asking
        ChooseSurvey,      // ask with the Change Survey dialog
    };

    // The environment variable the run script sets to the sample surveys' folder.
    static constexpr const char *SampleFolderVariable = "KELVO_SAMPLE_DIR";

    // True when at least one file "*.extension" (extension without its dot, any letter case)
    // lies in the folder of the survey path. A path without a folder names no folder, so
    // nothing matches.
    static bool SurveyFolderHasFiles(const QString &surveyPath, const QString &extension);
    // The folder holds the sibling's survey files and none of this program's own.
    static bool HasOnlySiblingSurveys(const QString &surveyPath);

    static EAction Decide(const CSurveyFileLocator &remembered, bool noChangeSurveyOnStartup);

    // The folder of sample surveys to offer on a first run: the folder the variable names
    // when it holds surveys, else "sample" beside the program when that holds surveys, else
    // empty. The values are passed in so that tests choose them.
    static QString FindSampleFolder(const QString &variableValue, const QString &programFolder);
    // The folder to offer when nothing is remembered: the current folder when it holds
    // surveys (the launchers start the program in its installation folder, beside the
    // installed surveys), else the program's own folder when it holds surveys (the installed
    // program started by its path from elsewhere), else the sample folder.
    static QString FindStartFolder(const QString &currentFolder, const QString &variableValue,
                                   const QString &programFolder);
    // Points a record that names no survey and no folder at the sample folder (with a
    // trailing separator). A stored choice is never changed. Returns whether it changed.
    static bool OfferSampleFolder(CSurveyFileLocator &record, const QString &sampleFolder);
};
