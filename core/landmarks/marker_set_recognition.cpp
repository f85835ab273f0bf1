#include "core/landmarks/marker_set_recognition.h"

#include "core/landmarks/label_recognition.h"
#include "core/landmarks/landmark_mapping.h"
#include "core/landmarks/landmark_names.h"
#include "core/landmarks/recognition_report.h"

namespace kinovo::landmarks {

const RecognisedSubject* MarkerSetRecognition::Main() const {
    const RecognisedSubject* best = nullptr;
    for (const RecognisedSubject& subject : subjects) {
        if (best == nullptr || subject.mapping.entries.size() > best->mapping.entries.size()) {
            best = &subject;
        }
    }
    return best;
}

MarkerSetRecognition RecogniseMarkerSet(std::span<const std::string> labels) {
    const LabelRecognition recognition = RecogniseLabels(labels);
    MarkerSetRecognition result;
    for (const SubjectLandmarks& subject : recognition.subjects) {
        if (subject.found.empty()) {
            continue;
        }
        result.subjects.push_back(
            {subject.subject, std::string(Conventions()[subject.convention].id),
             BuildLandmarkMapping(subject, labels), CoveredParts(subject), MissingParts(subject)});
    }
    result.report = FormatRecognitionReport(recognition, labels);
    return result;
}

}  // namespace kinovo::landmarks
