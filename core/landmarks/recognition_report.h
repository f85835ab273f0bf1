// The report of what a file's labels were recognised as, in the file's own labels: per subject the
// convention, per body part the labels it comes from ("pelvis from LASI, RASI, SACR"), the parts
// the labels do not cover with the labels they would need (spelt as the file's convention spells
// them), labels naming a landmark twice, and labels naming none. A file naming no landmark at all
// gets "no marker set recognised".
#pragma once

#include <span>
#include <string>

#include "core/landmarks/label_recognition.h"

namespace kinovo::landmarks {

// One line per item, each ending in a newline; subjects one after the other.
std::string FormatRecognitionReport(const LabelRecognition& recognition,
                                    std::span<const std::string> labels);

// The body parts the subject's labels do not cover, each with what it needs in the file's own
// convention ("trunk (needs C7); head (needs the trunk)"); empty when every part is covered.
std::string MissingParts(const SubjectLandmarks& subject);

// The most labels a list names before it says how many more there are.
inline constexpr std::size_t kMostLabelsListed = 12;

}  // namespace kinovo::landmarks
