#include "core/landmarks/virtual_points.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "core/landmarks/label_recognition.h"
#include "core/landmarks/landmark_table.h"

namespace kinovo::landmarks {

namespace {

// Plug-in Gait's bones (its reference guide's list of bone outputs): the pelvis, thorax, head,
// cervical spine and sacrum once, the limbs' segments per side.
constexpr std::array<std::string_view, 5> kMidlineBones = {"PEL", "TRX", "HED", "CSP", "SAC"};
constexpr std::array<std::string_view, 8> kSidedBones = {"FE", "TI", "FO", "TO",
                                                         "CL", "HU", "RA", "HN"};
// Origin, proximal, anterior, lateral.
constexpr std::string_view kBonePoints = "OPAL";
// ART writes a segment's origin under its name and points along its axes under the name and the
// axis.
constexpr std::string_view kAxisLetters = "XYZ";

std::string_view WithoutPrefix(std::string_view label) {
    const std::size_t colon = label.rfind(':');
    return colon == std::string_view::npos ? label : label.substr(colon + 1);
}

}  // namespace

bool IsPlugInGaitBonePoint(std::string_view label) {
    label = WithoutPrefix(label);
    if (label.size() < 4 || kBonePoints.find(label.back()) == std::string_view::npos) {
        return false;
    }
    const std::string_view bone = label.substr(0, label.size() - 1);
    if (std::find(kMidlineBones.begin(), kMidlineBones.end(), bone) != kMidlineBones.end()) {
        return true;
    }
    return (bone.front() == 'L' || bone.front() == 'R') &&
           std::find(kSidedBones.begin(), kSidedBones.end(), bone.substr(1)) != kSidedBones.end();
}

std::size_t MarkVirtualPoints(Capture& capture) {
    if (capture.kinovoNames) {
        return 0;
    }
    MarkerData& points = capture.points;
    const std::vector<std::string>& labels = points.Names();
    std::vector<bool> computed(labels.size(), false);
    const LabelRecognition recognition = RecogniseLabels(labels);
    std::set<std::string> origins;  // computed labels, for their axis points
    for (const SubjectLandmarks& subject : recognition.subjects) {
        for (const auto* found : {&subject.found, &subject.duplicates}) {
            for (const RecognisedLabel& label : *found) {
                if (Landmarks()[label.landmark].kind == LandmarkKind::computed) {
                    computed[label.label] = true;
                    origins.insert(labels[label.label]);
                }
            }
        }
    }
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const std::string& label = labels[k];
        if (IsPlugInGaitBonePoint(label)) {
            computed[k] = true;
        } else if (label.size() > 1 && kAxisLetters.find(label.back()) != std::string::npos &&
                   origins.count(label.substr(0, label.size() - 1)) != 0) {
            computed[k] = true;
        }
    }
    std::size_t marked = 0;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (computed[k] && points.Kind(k) == PointKind::marker) {
            points.SetKind(k, PointKind::virtualPoint);
            ++marked;
        }
    }
    return marked;
}

}  // namespace kinovo::landmarks
