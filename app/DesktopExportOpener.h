#pragma once

#include "output/ExportOpener.h"

class IShellOpener;

// Opens finished export files (workbooks, map data) with the desktop's usual reader.
class CDesktopExportOpener : public IExportOpener
{
public:
    // Null: the desktop's own opener.
    explicit CDesktopExportOpener(IShellOpener *shell = nullptr);

    bool OpenFile(const QString &path) override;

    // Whether the file was handed to the desktop as a finished export in this run.
    static bool IsExportFile(const QString &path);

private:
    IShellOpener &m_shell;
};
