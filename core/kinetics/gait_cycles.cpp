#include "core/kinetics/gait_cycles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kinovo {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::vector<GaitCycle> FindGaitCycles(const std::vector<GaitEvent>& events) {
    std::vector<GaitCycle> cycles;
    for (const GaitSide side : {GaitSide::left, GaitSide::right}) {
        std::vector<double> strikes;
        std::vector<double> offs;
        for (const GaitEvent& e : events) {
            if (e.side != side || !std::isfinite(e.time)) {
                continue;
            }
            if (e.kind == GaitEventKind::footStrike) {
                strikes.push_back(e.time);
            } else if (e.kind == GaitEventKind::footOff) {
                offs.push_back(e.time);
            }
        }
        std::sort(strikes.begin(), strikes.end());
        // Two marks of one strike (a file that lists an event twice) make no cycle.
        strikes.erase(std::unique(strikes.begin(), strikes.end()), strikes.end());
        for (std::size_t i = 0; i + 1 < strikes.size(); ++i) {
            GaitCycle cycle;
            cycle.side = side;
            cycle.start = strikes[i];
            cycle.end = strikes[i + 1];
            for (const double off : offs) {
                if (off > cycle.start && off < cycle.end) {
                    cycle.footOffPercent = 100.0 * (off - cycle.start) / (cycle.end - cycle.start);
                    break;
                }
            }
            cycles.push_back(cycle);
        }
    }
    return cycles;
}

CycleCurve NormaliseToCycle(const GaitCycle& cycle, double frameRate, std::size_t frames,
                            const std::function<double(std::size_t frame)>& value) {
    CycleCurve out;
    out.fill(kNone);
    if (!(frameRate > 0.0) || frames == 0 || !(cycle.end > cycle.start)) {
        return out;
    }
    const double last = static_cast<double>(frames - 1);
    for (std::size_t i = 0; i < kCyclePoints; ++i) {
        const double t = cycle.start + (cycle.end - cycle.start) * static_cast<double>(i) /
                                           static_cast<double>(kCyclePoints - 1);
        const double at = t * frameRate;
        if (!(at >= 0.0) || at > last) {
            continue;
        }
        const auto below = static_cast<std::size_t>(std::floor(at));
        const double w = at - static_cast<double>(below);
        const double a = value(below);
        out[i] = w == 0.0 ? a : a + w * (value(std::min(below + 1, frames - 1)) - a);
    }
    return out;
}

CycleStatistics CycleMeanAndDeviation(const std::vector<CycleCurve>& curves) {
    CycleStatistics stats;
    for (std::size_t i = 0; i < kCyclePoints; ++i) {
        double sum = 0.0;
        std::size_t n = 0;
        for (const CycleCurve& c : curves) {
            if (std::isfinite(c[i])) {
                sum += c[i];
                ++n;
            }
        }
        if (n == 0) {
            stats.mean[i] = kNone;
            stats.deviation[i] = kNone;
            continue;
        }
        const double mean = sum / static_cast<double>(n);
        double squares = 0.0;
        for (const CycleCurve& c : curves) {
            if (std::isfinite(c[i])) {
                squares += (c[i] - mean) * (c[i] - mean);
            }
        }
        stats.mean[i] = mean;
        stats.deviation[i] = n > 1 ? std::sqrt(squares / static_cast<double>(n - 1)) : 0.0;
    }
    return stats;
}

std::optional<double> MeanFootOff(const std::vector<GaitCycle>& cycles, GaitSide side) {
    double sum = 0.0;
    std::size_t n = 0;
    for (const GaitCycle& c : cycles) {
        if (c.side == side && c.footOffPercent) {
            sum += *c.footOffPercent;
            ++n;
        }
    }
    return n > 0 ? std::optional<double>(sum / static_cast<double>(n)) : std::nullopt;
}

}  // namespace kinovo
