#pragma once

#include "reports/planning/RfMediaItem.h"

#include <memory>
#include <optional>

// Every test row has a target population T of 500,000 (of a base of 800,000) and costs 100 per
// ad unless the test changes it.
constexpr double kRowTarget = 500000.0;

// The inputs of a test row. Website rows hold their online audience in cume, their aided cume
// in mostOften and their aided most-often audience in extra.
struct SRowInputs
{
    int kind = 0;
    double cume = 0.0;
    double mostOften = 0.0;
    int ads = 0;
    // The kind's default when not given.
    std::optional<int> exposure = std::nullopt;
    double extra = 0.0;
    const char *name = "ROW";
};

// The row made by the factory from the inputs, computed.
inline std::unique_ptr<CRfMediaItem> MakeScheduleRow(const SRowInputs &inputs,
                                                     std::unique_ptr<CReachCurveModel> model = {})
{
    std::unique_ptr<CRfMediaItem> item = CreateRfMediaItem(inputs.kind, inputs.name, std::move(model));
    CRfScheduleLine &line = item->GetLine();
    line.SetName(inputs.name);
    line.SetBasePopulation(800000.0);
    line.SetTargetPopulation(kRowTarget);
    line.SetCumeAudience(inputs.cume);
    line.SetRatingAudience(inputs.mostOften);
    line.SetExtraAudience(inputs.extra);
    line.SetCostPerAd(100.0);
    line.SetAds(inputs.ads);
    line.SetExposureIndex(inputs.exposure.value_or(item->GetDefaultExposureIndex()));
    item->Compute();
    return item;
}
