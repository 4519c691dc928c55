/*
 * Builds help addresses from the settings value or the built-in address and hands them to the
 * opener, reporting an immediate refusal through the notifier.
 */
#include "common/HelpSite.h"

#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/ShellOpener.h"
#include "common/UserNotifier.h"

#include <QUrl>

QString HelpSiteAddress()
{
    // Whitespace is trimmed first, so a value of only spaces counts as unset.
    QString address = CAppSettings().GetString(CAppSettings::HelpSite, QString()).trimmed();
    if (address.isEmpty())
        return KConst::HelpSiteAddress;
    // The slash lets page paths be appended directly: a value "help" becomes "help/", giving
    // "help/data/help/intro.htm" for the page "intro".
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

QString HelpPageAddress(const QString &pageName)
{
    return HelpSiteAddress() + QStringLiteral("data/help/") + pageName + QStringLiteral(".htm");
}

QString HelpPageNotOpenedMessage(const QString &address)
{
    return NoProgramOpensMessage(address, QStringLiteral("the help page"));
}

bool OpenHelpAddress(const QString &address, IShellOpener &opener, IUserNotifier &notifier)
{
    if (opener.OpenUrl(QUrl(address)))
        return true;
    notifier.ShowMessage(HelpPageNotOpenedMessage(address));
    return false;
}

bool OpenHelpPage(const QString &pageName, IShellOpener &opener, IUserNotifier &notifier)
{
    return OpenHelpAddress(HelpPageAddress(pageName), opener, notifier);
}
