#pragma once

#include <QString>

// Special folders the program asks for; the numbers are the ones stored and passed around.
enum KSpecialFolder {
    KFolderDocuments = 5,
    KFolderDesktop = 0x10,
    KFolderCommonDesktop = 0x19,
};

// The path of a special folder with a trailing separator. With create set, a missing folder is
// created. Raises "Could not find a 'My Documents' or equivalent folder" for the documents
// folder and "Could not find a required system path" for any other folder that cannot be
// found; one that cannot be created raises "Could not create ", the folder and the system's
// reason, then a blank line and that text.
QString GetSpecialFolderPath(int folder, bool create);

// The user's data folder for one purpose: the documents folder, "Kelvo", "Selections" and the
// subfolder, each created when missing, with a trailing separator. Raises the "Could not
// access your 'My Documents' folder..." message when the documents folder does not exist, and
// "Could not create " with the folder's path and the system's reason ("File exists") when a
// level cannot be created. Where the run holds the saves below a folder that cannot be made
// (KHeldSaves), that text is told instead (AppNotifier) and the path returned all the same.
QString GetUserDataFolder(const QString &subfolder);

// The user's Selections folder with a trailing separator; its subfolder "tmp" exists afterwards.
QString GetSelectionsFolder();
