// The gait model's words for the user: its report (the residual report dialog, kinovo-solve
// --report: how many frames each centre was solved at, every parameter with its source, the
// estimates, the static trial, the comparison with the file's own outputs, the skeleton's bones
// and how far its joints lie from the model's centres) and the lines it adds to a take's
// description (--info).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/cgm/gait_model_result.h"
#include "core/cgm/model_skeleton.h"

namespace kinovo::cgm {

// How far the skeleton's joints lay from the model's centres over the take, per side (left first)
// and joint: the sum of the squared distances (cm), the largest, and the frames.
struct SkeletonMisses {
    std::array<std::array<double, kCentreJointCount>, 2> squares{};
    std::array<std::array<double, kCentreJointCount>, 2> largest{};
    std::array<std::array<std::size_t, kCentreJointCount>, 2> frames{};
};

// subject is the label prefix of the subject solved, empty where the labels have none.
std::string FormatGaitModelReport(const GaitModelResult& result, const ModelBody& body,
                                  const SkeletonMisses& misses, const std::string& subject);

// "Name: value" lines: the parameters' sources, each estimate, what the static trial gave, and
// each centre's and angle's RMS difference from the file's own.
std::vector<std::string> GaitModelNotes(const GaitModelResult& result);

}  // namespace kinovo::cgm
