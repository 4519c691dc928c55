#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The sample surveys of a fictional market, "Calder Bay" (market code CDB): demographics,
// income, education, ethnicity, home value, zip codes, cities and counties, a Cume/MST block of
// radio, TV news, TV dayparts, print, cable, web and outdoor media, media-day measures,
// buying-power categories and the internet item. Every number comes from a seeded generator,
// so the same options always give the same files.
struct SampleOptions
{
    int respondents = 3000;
    // Extra radio stations and buying-power categories on top of the market's own, to make
    // the large surveys of the benchmarks.
    int extraStations = 0;
    int extraCategories = 0;
    uint64_t seed = 1;
    // The four header texts.
    QStringList header;
};

// Writes one survey file. Raises CKelvoError when the file cannot be written.
void WriteSampleSurvey(const QString &path, const SampleOptions &options);

// The periods of the market that the sample folder holds: file title and season.
struct SamplePeriod
{
    QString title;
    QString season;
};
QList<SamplePeriod> SamplePeriods();

// Writes every period's survey into the folder (created when missing); returns the paths.
QStringList WriteSampleSurveys(const QString &folder, int respondents);
