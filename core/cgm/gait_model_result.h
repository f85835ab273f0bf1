// What the Conventional Gait Model gave for a take, kept with its solution for the programs: per
// frame the model's centres and segment origins in the file's own coordinates and unit, and its
// angles in degrees, each with whether it was solved there; the subject's parameters with where
// each came from; and how the model compares with the outputs the file holds. The per-frame
// segments are not kept: the skeleton is posed on them while the take is solved.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "core/cgm/model_outputs.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {

struct ModelFrame {
    std::array<Vec3, kPointCount> points;  // the file's coordinates and unit
    std::array<Vec3, kAngleCount> angles;  // degrees, the model's component order
    std::bitset<kPointCount> pointSolved;
    std::bitset<kAngleCount> angleSolved;

    bool Has(Point p) const { return pointSolved[static_cast<std::size_t>(p)]; }
    bool Has(Angle a) const { return angleSolved[static_cast<std::size_t>(a)]; }
    const Vec3& Of(Point p) const { return points[static_cast<std::size_t>(p)]; }
    const Vec3& Of(Angle a) const { return angles[static_cast<std::size_t>(a)]; }
};

// The RMS difference between the model and the file's own output of the same name, over the
// frames where both have it.
struct OutputAgreement {
    std::string name;          // "LFEP", "LKneeAngles"
    std::size_t frames = 0;    // compared
    std::size_t unsolved = 0;  // frames the file has it and the model has not
    double rms = 0.0;          // a centre: cm; an angle: degrees over its three components
    std::array<double, 3> componentRms{};  // an angle's, degrees; a centre's, cm per axis
};

struct ModelComparison {
    std::vector<OutputAgreement> centres;
    std::vector<OutputAgreement> angles;

    bool Empty() const { return centres.empty() && angles.empty(); }
    const OutputAgreement* Find(std::string_view name) const;
};

struct GaitModelResult {
    std::vector<ModelFrame> frames;  // one per frame of the take
    double frameRate = 0.0;
    std::string units;  // the file's length unit, as it writes it ("mm")
    double unitsPerMillimetre = 1.0;
    SubjectParameters parameters;
    // A line per parameter the trial did not give, saying what was taken and how.
    std::vector<std::string> estimates;
    // What the static trial gave, a line each; empty without one.
    std::vector<std::string> staticTrial;
    ModelComparison comparison;  // empty where the file holds no outputs of the model
};

}  // namespace kinovo::cgm
