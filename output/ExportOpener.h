#pragma once

#include <QString>

// Hands a finished export file to the desktop (the window implements it with the desktop's
// "open"). The core never opens anything itself; with no opener installed nothing is opened.
class IExportOpener
{
public:
    virtual ~IExportOpener() = default;
    // True when the desktop accepted the file.
    virtual bool OpenFile(const QString &path) = 0;
};

// The opener of the running program, installed at start-up; null until then.
IExportOpener *AppExportOpener();
void SetAppExportOpener(IExportOpener *opener);

// What the user is told when an export file was written but nothing on the desktop opened it:
// where the file was saved, and that no program could open it.
QString SavedButNotOpenedMessage(const QString &path);
