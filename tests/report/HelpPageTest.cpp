/*
 * Checks that ReportHelpPageName turns each report title into a lower-case name. Words are joined
 * by single underscores, and punctuation and runs of spaces are dropped. An underscore inside a
 * word goes, and an empty title gives an empty name.
 */
#include "report/HelpPage.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpPageName, MadeFromTheReportTitle)
{
    struct Case
    {
        const char *title;
        const char *name;
    };
    const Case cases[] = {
        {"Age Demo Analysis", "age_demo_analysis"},
        {"Media Vs. Media", "media_vs_media"},
        {"Top 10 Stations", "top_10_stations"},
        {"Cume  -  Duplication", "cume_duplication"},
        {"Reach & Frequency (Radio)", "reach_frequency_radio"},
        {"Under_Score", "underscore"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportHelpPageName(QString::fromLatin1(c.title)), QString::fromLatin1(c.name)) << c.title;
}

} // namespace
