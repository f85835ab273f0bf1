#include "core/refined/low_pass_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kinovo::refined {

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// One pass of the section over x in place, starting from the steady state of its first sample
// (as if the signal had always held that value), which keeps the start from ringing.
void RunSection(std::vector<double>& x, const BiquadCoefficients& c) {
    const double x0 = x.front();
    // Transposed direct form II: the two state values at steady state for a constant x0 (the
    // section's gain at zero frequency is 1).
    double z1 = x0 - c.b0 * x0;
    double z2 = c.b2 * x0 - c.a2 * x0;
    for (double& sample : x) {
        const double in = sample;
        const double out = c.b0 * in + z1;
        z1 = c.b1 * in - c.a1 * out + z2;
        z2 = c.b2 * in - c.a2 * out;
        sample = out;
    }
}

// Forward and backward over one run, padded at both ends by its reflection through the end
// sample (so the padding continues the run's slope), pad samples long.
void FilterRun(std::span<double> run, std::size_t pad, const BiquadCoefficients& c) {
    const std::size_t n = run.size();
    pad = std::min(pad, n - 1);
    std::vector<double> x(n + 2 * pad);
    for (std::size_t i = 0; i < pad; ++i) {
        x[i] = 2.0 * run[0] - run[pad - i];
        x[pad + n + i] = 2.0 * run[n - 1] - run[n - 2 - i];
    }
    std::copy(run.begin(), run.end(), x.begin() + static_cast<std::ptrdiff_t>(pad));
    RunSection(x, c);
    std::reverse(x.begin(), x.end());
    RunSection(x, c);
    std::reverse(x.begin(), x.end());
    std::copy(x.begin() + static_cast<std::ptrdiff_t>(pad),
              x.begin() + static_cast<std::ptrdiff_t>(pad + n), run.begin());
}

// Enough padding for the section's response to die down: a few of its time constants, the
// slowest of which is about frameRate / (2 pi cutoff) samples. Measured on the section's poles
// instead, so that it holds for any design: the samples until the pole radius^n < 1e-3.
std::size_t PaddingFor(const BiquadCoefficients& c) {
    const double radius = std::sqrt(std::max(c.a2, 1e-12));  // |pole| of a complex pair
    if (radius >= 1.0) {
        return 0;
    }
    return static_cast<std::size_t>(std::ceil(std::log(1e-3) / std::log(radius)));
}

}  // namespace

Status CheckLowPass(const LowPassSettings& settings, double frameRate) {
    if (!settings.enabled) {
        return Status::Ok();
    }
    if (!(std::isfinite(frameRate) && frameRate > 0.0)) {
        return Status::Failure(MessageId::lowPassNoFrameRate);
    }
    const double highest = kHighestLowPassFraction * frameRate;
    if (!(std::isfinite(settings.cutoffHz) && settings.cutoffHz > 0.0 &&
          settings.cutoffHz <= highest)) {
        return Status::Failure(MessageId::lowPassRefused, Number(settings.cutoffHz),
                               Number(frameRate), Number(highest));
    }
    return Status::Ok();
}

BiquadCoefficients DesignLowPass(double cutoffHz, double frameRate) {
    // The analogue prototype's cut-off pre-warped so that the digital one lands on cutoffHz.
    const double k = std::tan(std::numbers::pi * cutoffHz / frameRate);
    const double q = std::numbers::sqrt2;  // 1 / Q of a 2nd-order Butterworth section
    const double norm = 1.0 / (1.0 + q * k + k * k);
    BiquadCoefficients c;
    c.b0 = k * k * norm;
    c.b1 = 2.0 * c.b0;
    c.b2 = c.b0;
    c.a1 = 2.0 * (k * k - 1.0) * norm;
    c.a2 = (1.0 - q * k + k * k) * norm;
    return c;
}

void FilterRuns(std::span<double> values, std::span<const std::uint8_t> valid,
                const BiquadCoefficients& section) {
    const std::size_t pad = PaddingFor(section);
    const std::size_t n = std::min(values.size(), valid.size());
    std::size_t f = 0;
    while (f < n) {
        if (!valid[f]) {
            ++f;
            continue;
        }
        std::size_t end = f;
        while (end < n && valid[end]) {
            ++end;
        }
        if (end - f >= kShortestFilteredRun) {
            FilterRun(values.subspan(f, end - f), pad, section);
        }
        f = end;
    }
}

void FilterTrack(Track& track, const BiquadCoefficients& section) {
    std::vector<double> coordinate(track.points.size());
    for (int axis = 0; axis < 3; ++axis) {
        for (std::size_t f = 0; f < coordinate.size(); ++f) {
            coordinate[f] = track.points[f][axis];
        }
        FilterRuns(coordinate, track.valid, section);
        for (std::size_t f = 0; f < coordinate.size(); ++f) {
            if (track.valid[f]) {
                track.points[f][axis] = coordinate[f];
            }
        }
    }
}

}  // namespace kinovo::refined
