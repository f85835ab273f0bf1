// The places on a body where marker sets put markers, each once: the anatomical landmarks (the
// anterior superior iliac spine, the femoral epicondyles, C7, ...), the technical markers that ride
// on a segment without marking a bony point (thigh wands, clusters, head bands), the points a
// capture program computes and writes beside the markers (joint centres, segment origins) and the
// equipment some takes carry. A file's labels are recognised as these landmarks (landmark_names.h
// holds what each convention calls them), and the mapping to Kinovo's markers is built from the
// landmarks a file has, whatever its convention.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace kinovo::landmarks {

enum class Side { none, left, right };

// Which part of the body a landmark rides on; sided landmarks on the part of their side.
enum class Region { pelvis, trunk, head, arm, hand, leg, foot, equipment };

enum class LandmarkKind {
    anatomical,  // a bony point found by palpation
    technical,   // a marker on a segment that marks no bony point (wand, cluster, band)
    computed,    // a point a program computes: a joint centre, a segment origin
    object,      // not on the body: equipment
};

struct Landmark {
    std::string_view id;  // "asis", "lateral_femoral_epicondyle"
    bool sided = false;   // true: found once on each side; false: once on the midline
    LandmarkKind kind = LandmarkKind::anatomical;
    Region region = Region::pelvis;
    std::string_view description;  // what it is, for reports and readers of the table
};

// Every landmark, each once. Landmarks are referred to by their index in this table.
std::span<const Landmark> Landmarks();

// The index of the landmark of that id, or nothing.
std::optional<std::size_t> FindLandmark(std::string_view id);

// "left", "right" or "" for Side::none.
std::string_view SideName(Side side);

}  // namespace kinovo::landmarks
