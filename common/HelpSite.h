#pragma once

#include <QString>

class IShellOpener;

// The base address of the help web site: the "Help Site Address" value of the program's
// settings, ending in "/", or the built-in address when the value is not set.
QString HelpSiteAddress();
// The address of a web help page: the help site, "data/help/", the page name and ".htm".
QString HelpPageAddress(const QString &pageName);
// Opens the help page; whether a browser came up is not examined.
void OpenHelpPage(const QString &pageName, IShellOpener &opener);
