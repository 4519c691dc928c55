#pragma once

#include "common/ShellOpener.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace KTest {

// Records what the program asked the desktop to open; opens nothing. Documents whose suffix
// is listed open; programs start when their file exists and startable is set.
class CFakeShell : public IShellOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url.toString());
        if (!url.isLocalFile())
            return webWorks;
        return readableSuffixes.contains(QFileInfo(url.toLocalFile()).suffix());
    }
    bool StartProgram(const QString &path) override
    {
        started.append(path);
        return startable && QFileInfo(path).isFile();
    }

    QStringList opened;
    QStringList started;
    QStringList readableSuffixes;
    bool webWorks = true;
    bool startable = true;
};

} // namespace KTest
