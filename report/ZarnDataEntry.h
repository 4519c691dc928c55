#pragma once

#include "report/ReportHost.h"

#include <QString>

// The texts of the Zarn data edit's three fields as the user left them.
struct CZarnDataTexts
{
    QString cost;
    QString rating;
    QString ads;
};

// What the Zarn data edit shows and how it reads and checks what the user typed; the dialog
// and the report tool share it, so both refuse the same entries with the same message.
namespace KZarnData {

// The label of the rating field: the user-rating column head on one line.
QString RatingLabel();
// An edit's text for a value: empty for 0 or less (nothing entered yet), else "%f" stripped of
// its trailing zeros, so 12.5 shows as "12.5" and 12 as "12.".
QString NumberText(double value);
// An edit's text for a whole number.
QString IntText(int value);
// The fields' texts as the edit opens for the request.
CZarnDataTexts InitialTexts(const CZarnDataRequest &request);
// The check of OK. Returns the message that refuses the texts, or an empty text with the
// values in reply: a shown rating must be above 0 and at most 100, and not below the lowest
// rating allowed; the cost must be above 0, and a shown number of ads (its whole part) too.
// A text that is no finite number ("1e999") is refused as a value not above 0. A field that is
// not shown is not checked and keeps the request's value.
QString Check(const CZarnDataRequest &request, const CZarnDataTexts &texts, CZarnDataReply &reply);

} // namespace KZarnData
