#pragma once

// The audience and cost values of one priced medium in one audience (cume or most often).
struct CProjectBlock
{
    int persons = 0;              // weighted persons of the medium in the target, truncated
    double targetPercent = 0.0;   // those persons as a percent of the target persons
    int index = 0;                // composition against the target's share of the base
    double composition = 0.0;     // target persons as a percent of the medium's base persons
    double weightedRating = 0.0;  // target percent x 0.01 x index
    double costPerThousand = 0.0; // rate per thousand rated target persons
    double efficiency = 0.0;      // cost per thousand per weighted rating point
};

// One medium of a project-based report: its cume block, then its most-often block.
struct CProjectRow
{
    CProjectBlock cume;
    CProjectBlock mostOften;
};
