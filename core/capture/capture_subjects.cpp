#include "core/capture/capture_subjects.h"

#include <algorithm>

namespace kinovo {

namespace {

std::string_view SubjectOf(std::string_view label) {
    const std::size_t colon = label.rfind(':');
    return colon == std::string_view::npos ? std::string_view() : label.substr(0, colon);
}

}  // namespace

std::string_view WithoutSubject(std::string_view label) {
    const std::size_t colon = label.rfind(':');
    return colon == std::string_view::npos ? label : label.substr(colon + 1);
}

std::vector<CaptureSubject> FindSubjects(const std::vector<std::string>& labels) {
    std::vector<CaptureSubject> subjects;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const std::string_view name = SubjectOf(labels[k]);
        auto subject = std::find_if(subjects.begin(), subjects.end(),
                                    [name](const CaptureSubject& s) { return s.name == name; });
        if (subject == subjects.end()) {
            subjects.push_back({std::string(name), {}});
            subject = subjects.end() - 1;
        }
        subject->points.push_back(k);
    }
    return subjects;
}

}  // namespace kinovo
