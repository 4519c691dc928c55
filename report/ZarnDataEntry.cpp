/*
 * Turns a Zarn data request into the three texts the edit opens with and, on OK, reads the edited
 * texts back into a reply or refuses them with a message. Check tests the rating first, so a bad
 * rating is reported before a bad cost or number of ads. The reply is written only once every
 * shown field has passed, so a refused entry leaves it as it was.
 */
#include "report/ZarnDataEntry.h"

#include "common/Constants.h"
#include "common/Numbers.h"

#include <climits>
#include <cmath>

namespace {

const char kAllValues[] = "All values must be > 0";

// The whole part of a number of ads, bounded to what an int holds; 0 for no number.
int WholeAds(double value)
{
    // The negated comparison also sends NaN to 0, which Check then refuses as not above 0.
    if (!(value > 0.0))
        return 0;
    // Large values are clamped rather than cast out of range: 3e10 gives INT_MAX, and 7.9 gives 7.
    return value >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// The message that refuses a rating, or an empty text.
QString RatingRefusal(double rating, double minimum)
{
    // A minimum of -1 means there is no lowest rating. The minimum test comes first, so with a
    // minimum of 5 a rating of 3 gets the "Rating must be >= 5.0" message rather than the general
    // one.
    if (minimum != -1.0 && rating < minimum)
        return KNum::Format("Rating must be >= %3.1f and <= 100", minimum);
    if (!(rating > 0.0 && rating <= 100.0))
        return QStringLiteral("Rating must be > 0 and <= 100");
    return QString();
}

} // namespace

namespace KZarnData {

QString RatingLabel()
{
    return QString(KConst::UserMediaRating).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString NumberText(double value)
{
    if (!(value > 0.0))
        return QString();
    QString text = KNum::Format("%f", value);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString IntText(int value)
{
    return KNum::Format("%d", value);
}

CZarnDataTexts InitialTexts(const CZarnDataRequest &request)
{
    return {NumberText(request.cost), NumberText(request.rating), IntText(request.ads)};
}

QString Check(const CZarnDataRequest &request, const CZarnDataTexts &texts, CZarnDataReply &reply)
{
    const double rating = KNum::Atof(texts.rating);
    if (request.showRating) {
        // A non-finite rating gets the shared message, not either rating message.
        if (!std::isfinite(rating))
            return QLatin1String(kAllValues);
        const QString refusal = RatingRefusal(rating, request.minimumRating);
        if (!refusal.isEmpty())
            return refusal;
    }
    const double cost = KNum::Atof(texts.cost);
    const int ads = WholeAds(KNum::Atof(texts.ads));
    // Infinity would pass the > 0 test, so cost needs the isfinite test too. The ads are tested
    // only when shown; WholeAds has already turned NaN and anything below 1 into 0, so "0.5" is
    // refused.
    if (!std::isfinite(cost) || !(cost > 0.0) || (request.showAds && ads <= 0))
        return QLatin1String(kAllValues);
    // This is reached only after every check above has passed.
    reply.cost = cost;
    reply.rating = request.showRating ? rating : request.rating;
    reply.ads = request.showAds ? ads : request.ads;
    return QString();
}

} // namespace KZarnData
