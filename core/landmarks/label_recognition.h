// A file's labels recognised as landmarks, subject by subject: for each label the landmark and side
// it names (or none), each landmark taken once per subject, the labels that name one already taken
// (duplicates), and the labels left over. Labels carry their subject's name in front ("Derrick:",
// or an asset's name where the convention writes one), so one file may hold several bodies.
//
// A name can mean different landmarks in different conventions ("LSHO" is Plug-in Gait's acromion
// and ART's shoulder girdle): each subject's labels are read in the convention that names most of
// them, the others where it has no reading; and a landmark named twice keeps that convention's
// label, then the first.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/landmarks/landmark_table.h"

namespace kinovo::landmarks {

struct RecognisedLabel {
    std::size_t label = 0;  // index among the file's labels
    std::size_t landmark = 0;
    Side side = Side::none;
    int number = 0;  // a cluster marker's number, 0 for others
    std::size_t convention = 0;
};

struct SubjectLandmarks {
    std::string subject;                 // the prefix of its labels; empty for labels without one
    std::vector<RecognisedLabel> found;  // each landmark once, in label order
    std::vector<RecognisedLabel> duplicates;  // labels naming a landmark found already
    std::vector<std::size_t> unrecognised;    // the subject's labels that name no landmark
    std::size_t convention = 0;               // the one naming most labels (when any is found)

    // The label that names the landmark on that side (with that number), or null.
    const RecognisedLabel* Find(std::size_t landmark, Side side, int number = 0) const;
};

struct LabelRecognition {
    // In the order of each subject's first label; a subject whose labels name no landmark is
    // kept, its labels all unrecognised.
    std::vector<SubjectLandmarks> subjects;
};

LabelRecognition RecogniseLabels(std::span<const std::string> labels);

}  // namespace kinovo::landmarks
