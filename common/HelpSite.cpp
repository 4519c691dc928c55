#include "common/HelpSite.h"

#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/ShellOpener.h"

#include <QUrl>

QString HelpSiteAddress()
{
    QString address = CAppSettings().GetString(CAppSettings::HelpSite, QString()).trimmed();
    if (address.isEmpty())
        return KConst::HelpSiteAddress;
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

QString HelpPageAddress(const QString &pageName)
{
    return HelpSiteAddress() + QStringLiteral("data/help/") + pageName + QStringLiteral(".htm");
}

void OpenHelpPage(const QString &pageName, IShellOpener &opener)
{
    opener.OpenUrl(QUrl(HelpPageAddress(pageName)));
}
