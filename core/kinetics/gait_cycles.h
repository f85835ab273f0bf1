// Gait cycles: from a foot's strike to its next strike, with the foot off between them where one
// was marked, and any curve of the take resampled over each cycle to 0, 1, ..., 100 percent, with
// the mean and standard deviation of a side's cycles at every percent.
//
// A curve is read at a time between two frames by linear interpolation; where either frame has
// no value (NaN: a frame left unsolved) the percent has none, and the mean and deviation are taken
// over the cycles that have one.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/kinetics/gait_events.h"

namespace kinovo {

inline constexpr std::size_t kCyclePoints = 101;  // 0 to 100 percent

using CycleCurve = std::array<double, kCyclePoints>;

struct GaitCycle {
    GaitSide side = GaitSide::left;
    double start = 0.0;  // the strike, seconds from the take's first frame
    double end = 0.0;    // the next strike of the same foot
    // The foot off between them, in percent of the cycle; nothing where none was marked.
    std::optional<double> footOffPercent;
};

// Every cycle of both feet, left ones first, each side in time order. Only strikes and foot offs
// of the left and right feet count.
std::vector<GaitCycle> FindGaitCycles(const std::vector<GaitEvent>& events);

// The curve over the cycle at every percent. value(frame) gives the curve at a frame of the take
// (NaN where it has none); frames counts them; frameRate places the cycle's times on them.
CycleCurve NormaliseToCycle(const GaitCycle& cycle, double frameRate, std::size_t frames,
                            const std::function<double(std::size_t frame)>& value);

// The mean and standard deviation (n - 1) at every percent over the curves that have a value
// there; NaN where none has, and a deviation of 0 where one has.
struct CycleStatistics {
    CycleCurve mean{};
    CycleCurve deviation{};
};
CycleStatistics CycleMeanAndDeviation(const std::vector<CycleCurve>& curves);

// The mean foot off of these cycles, in percent: where stance gives way to swing. Nothing when
// none of them has one.
std::optional<double> MeanFootOff(const std::vector<GaitCycle>& cycles, GaitSide side);

}  // namespace kinovo
