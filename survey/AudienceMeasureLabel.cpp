/*
 * Gives the bracketed audience-measure label for a media type and measure choice, or an empty
 * string when there is none or the title already names it.
 */
#include "survey/AudienceMeasureLabel.h"

#include "common/TextHelpers.h"

#include <QMap>
#include <QStringList>

namespace {

// Keys join the media type and the measure, such as "2:cume"; the map is built anew on each call.
QMap<QString, QString> LabelTable()
{
    return {
        {QStringLiteral("0:cume"), QStringLiteral("[ OUTDOOR = 200 MILES+ ]")},
        {QStringLiteral("1:cume"), QStringLiteral("[ RADIO = 7-DAY CUME ]")},
        {QStringLiteral("2:cume"),
         QStringLiteral("[ DAILY NEWSPAPER = 5-DAY CUME ][ OTHER PRINT MEDIA = 4-EDITION CUME ]")},
        {QStringLiteral("3:cume"), QStringLiteral("[ TV NEWS = 7-DAY CUME ]")},
        {QStringLiteral("4:cume"), QStringLiteral("[ CABLE = 7-DAY CUME ]")},
        {QStringLiteral("-7:cume"), QStringLiteral("[ WEB = PAST 30 DAYS ]")},
        {QStringLiteral("-8:cume"), QStringLiteral("[ TV DAYPART = 7-DAY CUME ]")},
        {QStringLiteral("0:mst"), QStringLiteral("[ OUTDOOR = 200 MILES+ ]")},
        {QStringLiteral("1:mst"), QStringLiteral("[ RADIO = MOST OFTEN ]")},
        {QStringLiteral("2:mst"),
         QStringLiteral("[ DAILY NEWSPAPER = READ YESTERDAY ][ OTHER PRINT MEDIA = LAST EDITION ]")},
        {QStringLiteral("3:mst"), QStringLiteral("[ TV NEWS = VIEWED YESTERDAY ]")},
        {QStringLiteral("4:mst"), QStringLiteral("[ CABLE = VIEWED YESTERDAY ]")},
        {QStringLiteral("-7:mst"), QStringLiteral("[ WEB = PAST WEEK ]")},
        {QStringLiteral("-8:mst"), QStringLiteral("[ TV DAYPART = VIEWED YESTERDAY ]")},
    };
}

} // namespace

QString AudienceMeasureLabel(const QString &title, int mediaType, bool mostOften)
{
    // For example, type 1 with mostOften true gives the key "1:mst" and the label "[ RADIO = MOST
    // OFTEN ]".
    const QString key = QString::number(mediaType) + (mostOften ? QStringLiteral(":mst") : QStringLiteral(":cume"));
    const QMap<QString, QString> table = LabelTable();
    const auto it = table.constFind(key);
    if (it == table.constEnd())
        return QString();
    if (TitleNamesMeasure(it.value(), title))
        return QString();
    return it.value();
}

bool TitleNamesMeasure(const QString &label, const QString &title)
{
    // "[ RADIO = 7-DAY CUME ]" splits at '=' into "[ RADIO " and the rest; with its blanks removed
    // the first part is "[RADIO", which the title must contain exactly. A label with no '=' is
    // searched for whole, without its blanks, and an empty one never matches.
    const QStringList tokens = UpperLatin1(label).split(QLatin1Char('='), Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        return false;
    QString first = tokens.first();
    first.remove(QLatin1Char(' '));
    return title.contains(first, Qt::CaseSensitive);
}
