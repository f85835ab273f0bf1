// The landmarks a user can assign a file's labels to by hand: every landmark, side and number that
// some alternative of the mapping rules reads (mapping_rules.h), since a landmark no rule reads
// would change nothing in the mapping built. Each is listed once, under the body part it rides on,
// so that a dialog can ask for them part by part. A landmark is written in the rules' own way,
// "asis.left", "sacrum", "thigh_cluster.right.1", wherever it is stored as text.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/landmarks/body_parts.h"
#include "core/landmarks/landmark_table.h"

namespace kinovo::landmarks {

// One landmark on one side, with its number in a cluster.
struct LandmarkRef {
    std::size_t landmark = 0;  // index in Landmarks()
    Side side = Side::none;
    int number = 0;  // a cluster marker's number, 0 for others

    bool operator==(const LandmarkRef&) const = default;
};

struct AssignableLandmark {
    LandmarkRef ref;
    std::optional<BodyPart> part;  // the part it rides on; none for equipment
};

// Every landmark the rules read, each once: by part in kBodyParts' order (equipment last), within
// a part in the landmark table's order, left before right, then by number.
std::span<const AssignableLandmark> AssignableLandmarks();

// The part a landmark of that region rides on, on that side; none for equipment.
std::optional<BodyPart> PartOfRegion(Region region, Side side);

// "asis.left", "sacrum", "thigh_cluster.right.1".
std::string LandmarkReference(const LandmarkRef& ref);

// The landmark a reference names; nothing for text that names none, or that gives a side to a
// midline landmark or none to a sided one.
std::optional<LandmarkRef> ParseLandmarkReference(std::string_view reference);

}  // namespace kinovo::landmarks
