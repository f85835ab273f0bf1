// A marker set assigned by hand: for each landmark the user knows, the file's label that marks it.
// It stands in for the recognition of the file's labels (label_recognition.h), so the mapping is
// built by the same rules (BuildLandmarkMapping) as for a marker set recognised by its names, and
// it is saved as a mapping file whose comments record the assignment itself, so that it can be
// shown and changed again.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/landmarks/assignable_landmarks.h"
#include "core/landmarks/label_recognition.h"
#include "core/mapping/marker_mapping.h"
#include "core/result.h"

namespace kinovo::landmarks {

struct LandmarkAssignment {
    LandmarkRef landmark;
    std::size_t label = 0;  // index among the file's labels
};

// The assignment as one subject's landmarks, as if its labels had been recognised: each landmark
// once (its first assignment), in label order. An assignment of a label beyond the list is left
// out.
SubjectLandmarks AssignedLandmarks(std::span<const LandmarkAssignment> assignment,
                                   std::span<const std::string> labels);

// What a recognition found for a subject, as an assignment to start from.
std::vector<LandmarkAssignment> AssignmentOf(const SubjectLandmarks& subject);

// The mapping the assignment gives (BuildLandmarkMapping of its landmarks), named `name`.
MarkerMapping BuildAssignedMapping(std::span<const LandmarkAssignment> assignment,
                                   std::span<const std::string> labels, std::string name);

// Starts each comment line that records one landmark's label: `# assigned asis.left = LASI`.
inline constexpr std::string_view kAssignmentComment = "# assigned ";

// The mapping file of an assignment: a comment saying what it is and which file it was made for,
// a comment line per landmark assigned, then the mapping's entries (FormatMarkerMapping). Fails
// when a label cannot be written in a mapping.
Result<std::string> FormatAssignedMappingFile(std::span<const LandmarkAssignment> assignment,
                                              std::span<const std::string> labels,
                                              std::string_view madeFor);

// The assignment a mapping file's comments record, on a file of these labels: every line that
// names a landmark and one of the labels, each landmark once; other lines are passed
// over, so a mapping file without such comments gives none.
std::vector<LandmarkAssignment> ReadAssignment(std::string_view text,
                                               std::span<const std::string> labels);

}  // namespace kinovo::landmarks
