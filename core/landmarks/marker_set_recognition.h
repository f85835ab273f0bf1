// The one call that turns a capture file's labels into the mapping of each body in it and a report
// of how: labels in, per subject a marker-set mapping (the MarkerMapping every method takes) and
// the body parts its landmarks cover, and the report in the file's own labels. The choice of a
// mapping for a file calls it when the user has not named a mapping (a mapping file or a built-in
// the user names overrides it).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/landmarks/body_parts.h"
#include "core/mapping/marker_mapping.h"

namespace kinovo::landmarks {

struct RecognisedSubject {
    std::string subject;          // the labels' prefix, empty without one
    std::string convention;       // the id of the convention naming most of its labels
    MarkerMapping mapping;        // named after the convention
    std::vector<BodyPart> parts;  // what its landmarks cover
    // The parts they do not, with what each needs, in the file's convention (MissingParts).
    std::string missing;
};

struct MarkerSetRecognition {
    // The subjects whose labels name at least one landmark, in the order of their first label.
    std::vector<RecognisedSubject> subjects;
    std::string report;  // FormatRecognitionReport's text

    // The subject whose mapping gives the most entries (the first on a tie), or null.
    const RecognisedSubject* Main() const;
};

MarkerSetRecognition RecogniseMarkerSet(std::span<const std::string> labels);

}  // namespace kinovo::landmarks
