#pragma once

#include <QString>

class CRfMediaItem;
struct CScheduleRowReply;
struct CScheduleRowRequest;

// What the user may give a schedule row, and what an edit of one row reads.

// The values a row takes from the texts of its edit.
struct SScheduleRowValues
{
    int ads = 1;
    double costPerAd = 1.0;
    int exposureIndex = 1;
};

// Whether the row's kind has an exposure index (the others hold -1).
bool UsesExposureIndex(const CRfMediaItem &item);
// The ads a row of the item's kind may have for n: the kind's bound, and at least 1.
int BoundScheduleAds(const CRfMediaItem &item, int n);

// The values of the texts of a row's edit, each read as a number as far as it is one (none is
// 0): ads below 1 give 1, then the whole number within the kind's bound; a cost per ad below 1
// (or not finite) gives 1; the exposure index bounded to 1 .. 100 and then its whole number,
// also for a kind that has none (its hidden field holds -1, which gives 1).
SScheduleRowValues ScheduleRowValues(const CRfMediaItem &item, const CScheduleRowReply &texts);

// The request to edit the row: its name and values, whether it has an exposure index, and the
// cost per ad that meets a cost-per-point objective, found with the ads and exposure index of
// the edit in place of the row's (the row keeps its own), so that the row's CPP after OK is the
// objective. The item must outlive the request.
CScheduleRowRequest ScheduleRowRequest(CRfMediaItem &item, int gridRow, int clickY);
