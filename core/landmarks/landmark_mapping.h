// The marker-set mapping of one subject built from the landmarks its labels name (mapping_rules.h):
// the same MarkerMapping a built-in mapping is, so the rest of the program takes it as it takes
// one. Its entries name the file's labels in full (with the subject's prefix), so that each finds
// its own subject's marker in a file holding several.
#pragma once

#include <span>
#include <string>

#include "core/landmarks/label_recognition.h"
#include "core/mapping/marker_mapping.h"

namespace kinovo::landmarks {

// True when the subject's landmarks include a computed joint centre of a limb (the knee, ankle,
// elbow or wrist): the mapping then follows the convention of centres, else that of skin markers.
bool GivesJointCentres(const SubjectLandmarks& subject);

// One entry per rule that an alternative of the subject's landmarks fulfils, in the rules' order;
// named after the subject's convention. Empty (no entry) when no rule is fulfilled.
MarkerMapping BuildLandmarkMapping(const SubjectLandmarks& subject,
                                   std::span<const std::string> labels);

}  // namespace kinovo::landmarks
