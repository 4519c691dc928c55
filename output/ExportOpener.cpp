/*
 * Keeps one process-wide opener pointer, which SetAppExportOpener sets and AppExportOpener returns
 * unchanged, and builds the saved-but-unopened message with native separators.
 */
#include "output/ExportOpener.h"

#include <QDir>

namespace {
IExportOpener *g_opener = nullptr;
}

IExportOpener *AppExportOpener()
{
    return g_opener;
}

void SetAppExportOpener(IExportOpener *opener)
{
    g_opener = opener;
}

QString SavedButNotOpenedMessage(const QString &path)
{
    return QStringLiteral("Saved as ") + QDir::toNativeSeparators(path)
           + QStringLiteral("\n\nNo program on this computer could open it.");
}
