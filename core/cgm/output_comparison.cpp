#include "core/cgm/output_comparison.h"

#include <cmath>
#include <cstdio>

namespace kinovo::cgm {

namespace {

struct SquareSums {
    std::array<double, 3> sums{};
    std::size_t frames = 0;
    std::size_t unsolved = 0;

    OutputAgreement Agreement(std::string name) const {
        OutputAgreement a;
        a.name = std::move(name);
        a.frames = frames;
        a.unsolved = unsolved;
        if (frames > 0) {
            double all = 0.0;
            for (int c = 0; c < 3; ++c) {
                a.componentRms[c] = std::sqrt(sums[c] / frames);
                all += sums[c];
            }
            a.rms = std::sqrt(all / frames);
        }
        return a;
    }
};

}  // namespace

double AngleDifference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) {
        d -= 360.0;
    } else if (d <= -180.0) {
        d += 360.0;
    }
    return d;
}

const OutputAgreement* ModelComparison::Find(std::string_view name) const {
    for (const std::vector<OutputAgreement>* list : {&centres, &angles}) {
        for (const OutputAgreement& a : *list) {
            if (a.name == name) {
                return &a;
            }
        }
    }
    return nullptr;
}

ModelComparison CompareWithFile(const Capture& capture, const ModelRoom& room,
                                const FileModelOutputs& outputs,
                                const std::vector<ModelFrame>& frames) {
    ModelComparison comparison;
    const std::size_t count = std::min(frames.size(), capture.points.FrameCount());
    for (std::size_t p = 0; p < kPointCount; ++p) {
        if (!outputs.points[p]) {
            continue;
        }
        const auto point = static_cast<Point>(p);
        SquareSums sums;
        for (std::size_t f = 0; f < count; ++f) {
            const std::optional<Vec3> file = FileCentre(capture, room, outputs, point, f);
            if (!file) {
                continue;
            }
            if (!frames[f].Has(point)) {
                ++sums.unsolved;
                continue;
            }
            const Vec3 d = (frames[f].Of(point) - *file) / room.unitsPerCentimetre;
            for (int c = 0; c < 3; ++c) {
                sums.sums[c] += d[c] * d[c];
            }
            ++sums.frames;
        }
        comparison.centres.push_back(sums.Agreement(std::string(PointName(point))));
    }
    for (std::size_t a = 0; a < kAngleCount; ++a) {
        if (!outputs.angles[a]) {
            continue;
        }
        const auto angle = static_cast<Angle>(a);
        SquareSums sums;
        for (std::size_t f = 0; f < count; ++f) {
            const std::optional<Vec3> file = FileAngle(capture, room, outputs, angle, f);
            if (!file) {
                continue;
            }
            if (!frames[f].Has(angle)) {
                ++sums.unsolved;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const double d = AngleDifference(frames[f].Of(angle)[c], (*file)[c]);
                sums.sums[c] += d * d;
            }
            ++sums.frames;
        }
        comparison.angles.push_back(sums.Agreement(std::string(AngleName(angle))));
    }
    return comparison;
}

std::string FormatComparison(const ModelComparison& comparison) {
    if (comparison.Empty()) {
        return {};
    }
    std::string text = "Against the model's outputs in the file (RMS over the frames both have):\n";
    char line[160];
    for (const OutputAgreement& a : comparison.centres) {
        std::snprintf(
            line, sizeof line, "  %-20s %9.4f cm   (%zu frames%s)\n", a.name.c_str(), a.rms,
            a.frames,
            a.unsolved > 0 ? (", " + std::to_string(a.unsolved) + " not solved").c_str() : "");
        text += line;
    }
    for (const OutputAgreement& a : comparison.angles) {
        std::snprintf(
            line, sizeof line, "  %-20s %9.4f %9.4f %9.4f deg   (%zu frames%s)\n", a.name.c_str(),
            a.componentRms[0], a.componentRms[1], a.componentRms[2], a.frames,
            a.unsolved > 0 ? (", " + std::to_string(a.unsolved) + " not solved").c_str() : "");
        text += line;
    }
    return text;
}

}  // namespace kinovo::cgm
