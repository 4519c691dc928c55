// An outside ratings set as the mix-in options load it for the survey: the version line
// chooses the line format or the older binary one. A set that loads then adjusts every radio
// row of the survey, as a report's mix-in does.
#include "common/ItemList.h"
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"
#include "survey/Survey.h"
#include "survey/ThirdPartyData.h"

#include <cmath>
#include <cstdlib>

namespace {

void Run(const uint8_t *data, size_t size)
{
    const QString path = KFuzz::WriteInput(QStringLiteral("fz_01_2024.arb"), data, size);
    const CSurvey &survey = KFuzz::Survey();
    CThirdPartyData ratings;
    ratings.LoadFile(survey, path);

    CItemList media;
    survey.ItemsOfKind(11, media);
    for (int i = 0; i < media.GetCount(); ++i) {
        for (int rowCode = 0; rowCode < 2 * KRatings::kDaypartCount; ++rowCode) {
            CAdjustedRowQuery query;
            query.MediaCode = static_cast<int>(media.GetCode(i));
            query.MediaName = media.GetName(i);
            query.RowCode = rowCode;
            query.RadioCodes = media.Codes();
            query.Persons = 250;
            query.Population = 1000;
            ratings.AdjustSurveyRow(query);
            if (!std::isfinite(query.AdjustedRating))
                std::abort(); // a rating the grid would show as garbage
        }
    }
}

} // namespace

KELVO_FUZZ_MAIN(ratings, Run)
