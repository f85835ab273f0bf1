#include "core/landmarks/recognition_report.h"

#include <algorithm>

#include "core/landmarks/body_parts.h"
#include "core/landmarks/label_words.h"
#include "core/landmarks/landmark_names.h"
#include "core/landmarks/name_index.h"

namespace kinovo::landmarks {

namespace {

// Labels without their subject's prefix, comma-separated, at most kMostLabelsListed of them.
std::string LabelList(const std::vector<std::size_t>& indices,
                      std::span<const std::string> labels) {
    std::string text;
    for (std::size_t k = 0; k < indices.size() && k < kMostLabelsListed; ++k) {
        text += (k == 0 ? "" : ", ") + std::string(SplitSubject(labels[indices[k]]).name);
    }
    if (indices.size() > kMostLabelsListed) {
        text += " and " + std::to_string(indices.size() - kMostLabelsListed) + " more";
    }
    return text;
}

std::vector<std::size_t> LabelsOf(const std::vector<RecognisedLabel>& recognised) {
    std::vector<std::size_t> indices;
    for (const RecognisedLabel& label : recognised) {
        indices.push_back(label.label);
    }
    return indices;
}

// A landmark as the subject's convention writes it, else as the first convention that names it,
// else its description.
std::string NameFor(const SubjectLandmarks& subject, const RecognisedLabel& landmark) {
    std::string name = ConventionName(subject.convention, landmark.landmark, landmark.side);
    // Kinovo's own names only for a file written in them: elsewhere they would name Kinovo's
    // internal markers, not a label the user can look for.
    for (std::size_t c = 1; name.empty() && c < Conventions().size(); ++c) {
        name = ConventionName(c, landmark.landmark, landmark.side);
    }
    if (!name.empty()) {
        return name;
    }
    const std::string_view side = SideName(landmark.side);
    return (side.empty() ? "" : std::string(side) + " ") +
           std::string(Landmarks()[landmark.landmark].description);
}

std::string Needs(const SubjectLandmarks& subject, BodyPart part) {
    const MissingNeed need = WhatPartNeeds(subject, part);
    if (need.parent) {
        return "needs the " + std::string(BodyPartName(*need.parent));
    }
    if (need.anyOfRegion || need.landmarks.empty()) {
        return "no markers";
    }
    std::string text = "needs ";
    for (std::size_t k = 0; k < need.landmarks.size(); ++k) {
        text += (k == 0 ? "" : ", ") + NameFor(subject, need.landmarks[k]);
    }
    return text;
}

}  // namespace

std::string MissingParts(const SubjectLandmarks& subject) {
    const std::vector<BodyPart> covered = CoveredParts(subject);
    std::string missing;
    for (const BodyPart part : kBodyParts) {
        if (std::find(covered.begin(), covered.end(), part) == covered.end()) {
            missing += (missing.empty() ? "" : "; ") + std::string(BodyPartName(part)) + " (" +
                       Needs(subject, part) + ")";
        }
    }
    return missing;
}

namespace {

void DescribeSubject(const SubjectLandmarks& subject, std::span<const std::string> labels,
                     std::string& text) {
    const std::size_t total =
        subject.found.size() + subject.duplicates.size() + subject.unrecognised.size();
    text += (subject.subject.empty() ? "" : subject.subject + ": ") + "marker set " +
            std::string(Conventions()[subject.convention].title) + " (" +
            std::to_string(subject.found.size() + subject.duplicates.size()) + " of " +
            std::to_string(total) + " labels recognised)\n";
    const std::vector<BodyPart> covered = CoveredParts(subject);
    std::string missing;
    for (const BodyPart part : kBodyParts) {
        if (std::find(covered.begin(), covered.end(), part) == covered.end()) {
            missing += (missing.empty() ? "" : "; ") + std::string(BodyPartName(part)) + " (" +
                       Needs(subject, part) + ")";
            continue;
        }
        std::vector<std::size_t> from;
        for (const RecognisedLabel& label : subject.found) {
            if (Landmarks()[label.landmark].region == BodyPartRegion(part) &&
                (BodyPartSide(part) == Side::none || label.side == BodyPartSide(part))) {
                from.push_back(label.label);
            }
        }
        if (from.empty()) {
            // Posed from landmarks of the parts around it (a trunk from the shoulders).
            for (const RecognisedLabel& used : WhatPartUses(subject, part)) {
                from.push_back(used.label);
            }
        }
        text += std::string(BodyPartName(part)) + " from " + LabelList(from, labels) + "\n";
    }
    std::vector<std::size_t> equipment;
    for (const RecognisedLabel& label : subject.found) {
        if (Landmarks()[label.landmark].region == Region::equipment) {
            equipment.push_back(label.label);
        }
    }
    if (!equipment.empty()) {
        text += "equipment: " + LabelList(equipment, labels) + "\n";
    }
    if (!missing.empty()) {
        text += "not covered: " + missing + "\n";
    }
    if (!subject.duplicates.empty()) {
        text += "named twice, left out: " + LabelList(LabelsOf(subject.duplicates), labels) + "\n";
    }
    if (!subject.unrecognised.empty()) {
        text += "not recognised: " + LabelList(subject.unrecognised, labels) + "\n";
    }
}

}  // namespace

std::string FormatRecognitionReport(const LabelRecognition& recognition,
                                    std::span<const std::string> labels) {
    std::string text;
    std::vector<std::size_t> unrecognised;
    for (const SubjectLandmarks& subject : recognition.subjects) {
        if (subject.found.empty()) {
            unrecognised.insert(unrecognised.end(), subject.unrecognised.begin(),
                                subject.unrecognised.end());
            continue;
        }
        DescribeSubject(subject, labels, text);
    }
    if (text.empty() && labels.empty()) {
        return "no marker set recognised: the file has no labels\n";
    }
    if (text.empty()) {
        return "no marker set recognised: none of the " + std::to_string(labels.size()) +
               " labels names a landmark\n";
    }
    if (!unrecognised.empty()) {
        std::sort(unrecognised.begin(), unrecognised.end());
        text += "labels of no marker set: " + LabelList(unrecognised, labels) + "\n";
    }
    return text;
}

}  // namespace kinovo::landmarks
