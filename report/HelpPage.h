#pragma once

#include <QString>

// The name of a report's web help page, made from its title: letters lower-cased, digits
// kept, a blank becomes "_" (never two in a row), everything else dropped. "Media Vs. Media"
// gives "media_vs_media".
QString ReportHelpPageName(const QString &title);
