#include "output/ExportOpener.h"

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
