#pragma once

#include <QString>
#include <QStringList>

namespace KSample {

// Writes the outside radio ratings sets of the sample market into the surveys' folder, built
// from the radio listeners of the last (latest) survey so that mixed-in ratings look plausible
// (mmm is the market code in lower case):
//   mmm_02_2024.arb      the older binary format, stations by position in the radio block
//   mmm_05_2024.arb      line format, diary
//   mmm_08_2024.arb      line format, diary
//   mmm_11_2024_ppm.arb  line format, PPM, without the last station (the latest set, so the
//                        one every survey of the market uses when no default is chosen)
//   mmm_avg.arb          the average of the two diary sets
// With defaultChoice set, each survey's user folder gets a default choice file
// ("default_arb.dat") that names the averaged set. Returns the paths written. Raises
// CKelvoError when a survey cannot be read or a file cannot be written.
QStringList WriteOutsideRatings(const QStringList &surveyPaths, bool defaultChoice);

} // namespace KSample
