#include "core/landmarks/hand_assignment.h"

#include <algorithm>

#include "core/landmarks/landmark_mapping.h"
#include "core/mapping/mapping_writing.h"

namespace kinovo::landmarks {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// A file name on a comment line: a control character (a line break above all) would end the
// comment, so each becomes a blank.
std::string OnOneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = ' ';
        }
    }
    return line;
}

}  // namespace

SubjectLandmarks AssignedLandmarks(std::span<const LandmarkAssignment> assignment,
                                   std::span<const std::string> labels) {
    SubjectLandmarks subject;
    for (const LandmarkAssignment& a : assignment) {
        if (a.label >= labels.size() ||
            subject.Find(a.landmark.landmark, a.landmark.side, a.landmark.number) != nullptr) {
            continue;
        }
        subject.found.push_back({a.label, a.landmark.landmark, a.landmark.side, a.landmark.number});
    }
    std::stable_sort(
        subject.found.begin(), subject.found.end(),
        [](const RecognisedLabel& a, const RecognisedLabel& b) { return a.label < b.label; });
    for (std::size_t label = 0; label < labels.size(); ++label) {
        if (std::none_of(subject.found.begin(), subject.found.end(),
                         [label](const RecognisedLabel& f) { return f.label == label; })) {
            subject.unrecognised.push_back(label);
        }
    }
    return subject;
}

std::vector<LandmarkAssignment> AssignmentOf(const SubjectLandmarks& subject) {
    std::vector<LandmarkAssignment> assignment;
    for (const RecognisedLabel& found : subject.found) {
        assignment.push_back({{found.landmark, found.side, found.number}, found.label});
    }
    return assignment;
}

MarkerMapping BuildAssignedMapping(std::span<const LandmarkAssignment> assignment,
                                   std::span<const std::string> labels, std::string name) {
    MarkerMapping mapping = BuildLandmarkMapping(AssignedLandmarks(assignment, labels), labels);
    mapping.name = std::move(name);
    return mapping;
}

Result<std::string> FormatAssignedMappingFile(std::span<const LandmarkAssignment> assignment,
                                              std::span<const std::string> labels,
                                              std::string_view madeFor) {
    std::string text = "# Markers assigned by hand in Kinovo for " + OnOneLine(madeFor) + ".\n";
    text += "# The lines '" + std::string(kAssignmentComment) +
            "LANDMARK = LABEL' record the assignment; the entries follow from it.\n";
    const SubjectLandmarks subject = AssignedLandmarks(assignment, labels);
    for (const LandmarkAssignment& a : assignment) {
        const RecognisedLabel* kept =
            subject.Find(a.landmark.landmark, a.landmark.side, a.landmark.number);
        if (kept == nullptr || kept->label != a.label) {
            continue;  // out of range, or a landmark assigned twice: the first counts
        }
        const std::optional<std::string> label = FormatMappingLabel(labels[a.label]);
        if (!label) {
            return Status::Failure(MessageId::mappingLabelUnwritable, labels[a.label]);
        }
        text +=
            std::string(kAssignmentComment) + LandmarkReference(a.landmark) + " = " + *label + "\n";
    }
    Result<std::string> entries = FormatMarkerMapping(BuildLandmarkMapping(subject, labels));
    if (!entries) {
        return entries.GetStatus();
    }
    return text + entries.Value();
}

std::vector<LandmarkAssignment> ReadAssignment(std::string_view text,
                                               std::span<const std::string> labels) {
    std::vector<LandmarkAssignment> assignment;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.starts_with(kAssignmentComment)) {
            continue;
        }
        const std::string_view rest = line.substr(kAssignmentComment.size());
        const std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::optional<LandmarkRef> landmark =
            ParseLandmarkReference(Trimmed(rest.substr(0, equals)));
        const std::optional<std::string> label = ReadMappingLabel(rest.substr(equals + 1));
        if (!landmark || !label) {
            continue;
        }
        const auto file = std::find(labels.begin(), labels.end(), *label);
        const bool taken =
            std::any_of(assignment.begin(), assignment.end(),
                        [&](const LandmarkAssignment& a) { return a.landmark == *landmark; });
        if (file != labels.end() && !taken) {
            assignment.push_back({*landmark, static_cast<std::size_t>(file - labels.begin())});
        }
    }
    return assignment;
}

}  // namespace kinovo::landmarks
