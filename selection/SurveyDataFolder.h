#pragma once

#include <QString>

// The survey's folder below the user's Selections folder (documents, "Kelvo", "Selections",
// the survey's file title), with a trailing separator. A folder of that name in another letter
// case is used as it is; otherwise the folder is created (GetUserDataFolder). Raises the
// folder errors of GetUserDataFolder.
QString SurveyDataFolder(const QString &surveyFileTitle);

// The path of a file in a folder, naming the file that is already there when its name differs
// from the asked one only in letter case.
QString FileInFolder(const QString &folder, const QString &fileName);
