#pragma once

#include <QString>

class IShellOpener;
class IUserNotifier;

// The base address of the help web site: the "Help Site Address" value of the program's
// settings, ending in "/", or the built-in address when the value is not set.
QString HelpSiteAddress();
// The address of a web help page: the help site, "data/help/", the page name and ".htm".
QString HelpPageAddress(const QString &pageName);
// The message for a help page that no program on this computer could open; it names the
// page's address.
QString HelpPageNotOpenedMessage(const QString &address);
// Hands the help page at the address to the desktop; a refusal at once is told through the
// notifier. A desktop that gives up later tells it through the opener's failure report, whose
// receiver tells the same message. True when the page was handed over.
bool OpenHelpAddress(const QString &address, IShellOpener &opener, IUserNotifier &notifier);
// Opens the help page of the name, as OpenHelpAddress.
bool OpenHelpPage(const QString &pageName, IShellOpener &opener, IUserNotifier &notifier);
