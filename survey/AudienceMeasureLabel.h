#pragma once

#include <QString>

// The bracketed label that tells a report's reader which audience measure its figures are
// for a media type (0 outdoor, 1 radio, 2 print, 3 TV news, 4 cable, -7 web, -8 TV daypart)
// and the cume or most-often choice. Empty for a type without a label, and empty when the
// title already names the measure.
QString AudienceMeasureLabel(const QString &title, int mediaType, bool mostOften);

// Whether the title already holds the label's first part (the text before "=", upper-cased,
// with its blanks removed, such as "[RADIO"). Case-sensitive.
bool TitleNamesMeasure(const QString &label, const QString &title);
