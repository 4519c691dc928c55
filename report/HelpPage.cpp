/*
 * Builds a help-page name from a title one UTF-16 unit at a time, testing ASCII ranges only, so
 * accented and other non-ASCII letters are dropped.
 */
#include "report/HelpPage.h"

QString ReportHelpPageName(const QString &title)
{
    QString name;
    for (const QChar c : title) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            name.append(c);
        else if (u >= 'A' && u <= 'Z')
            name.append(QChar(u - 'A' + 'a'));
        else if (u == ' ' && !name.endsWith(QLatin1Char('_')))
            name.append(QLatin1Char('_'));
    }
    return name;
}
