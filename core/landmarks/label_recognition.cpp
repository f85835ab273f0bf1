#include "core/landmarks/label_recognition.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

#include "core/landmarks/label_words.h"
#include "core/landmarks/landmark_names.h"
#include "core/landmarks/name_index.h"

namespace kinovo::landmarks {

namespace {

struct ReadLabel {
    std::size_t label;
    std::vector<NameMatch> matches;
};

// Conventions ranked for one subject: most labels named first, then the table's order.
std::vector<std::size_t> RankConventions(const std::vector<ReadLabel>& labels) {
    std::vector<std::size_t> counts(Conventions().size(), 0);
    for (const ReadLabel& read : labels) {
        std::vector<bool> counted(Conventions().size(), false);
        for (const NameMatch& match : read.matches) {
            if (!counted[match.convention]) {
                counted[match.convention] = true;
                ++counts[match.convention];
            }
        }
    }
    std::vector<std::size_t> ranked(Conventions().size());
    std::iota(ranked.begin(), ranked.end(), 0);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&counts](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    return ranked;
}

SubjectLandmarks Recognise(std::string subject, const std::vector<ReadLabel>& labels) {
    SubjectLandmarks result;
    result.subject = std::move(subject);
    const std::vector<std::size_t> ranked = RankConventions(labels);
    std::vector<std::size_t> rankOf(ranked.size());
    for (std::size_t r = 0; r < ranked.size(); ++r) {
        rankOf[ranked[r]] = r;
    }
    result.convention = ranked.front();

    // Each label read in its best-ranked convention.
    std::vector<std::pair<std::size_t, RecognisedLabel>> chosen;  // (rank, reading)
    for (const ReadLabel& read : labels) {
        if (read.matches.empty()) {
            result.unrecognised.push_back(read.label);
            continue;
        }
        const NameMatch& best = *std::min_element(
            read.matches.begin(), read.matches.end(), [&rankOf](const auto& a, const auto& b) {
                return rankOf[a.convention] < rankOf[b.convention];
            });
        chosen.push_back({rankOf[best.convention],
                          {read.label, best.landmark, best.side, best.number, best.convention}});
    }
    // The first claim on a landmark wins, in the order of the conventions' ranks, then labels.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::map<std::tuple<std::size_t, Side, int>, bool> taken;
    for (const auto& [rank, reading] : chosen) {
        const auto key = std::make_tuple(reading.landmark, reading.side, reading.number);
        if (taken.contains(key)) {
            result.duplicates.push_back(reading);
        } else {
            taken[key] = true;
            result.found.push_back(reading);
        }
    }
    const auto byLabel = [](const RecognisedLabel& a, const RecognisedLabel& b) {
        return a.label < b.label;
    };
    std::sort(result.found.begin(), result.found.end(), byLabel);
    std::sort(result.duplicates.begin(), result.duplicates.end(), byLabel);
    return result;
}

}  // namespace

const RecognisedLabel* SubjectLandmarks::Find(std::size_t landmark, Side side, int number) const {
    for (const RecognisedLabel& label : found) {
        if (label.landmark == landmark && label.side == side && label.number == number) {
            return &label;
        }
    }
    return nullptr;
}

LabelRecognition RecogniseLabels(std::span<const std::string> labels) {
    std::vector<std::string> subjects;
    std::vector<std::vector<ReadLabel>> readings;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const SubjectAndName split = SplitSubject(labels[i]);
        LabelNameMatches matches = MatchLabelName(split.name);
        std::string subject(split.subject);
        if (subject.empty() && !matches.asset.empty()) {
            subject = std::string(matches.asset);
        }
        const auto at = std::find(subjects.begin(), subjects.end(), subject);
        const std::size_t s = static_cast<std::size_t>(at - subjects.begin());
        if (at == subjects.end()) {
            subjects.push_back(subject);
            readings.emplace_back();
        }
        readings[s].push_back({i, std::move(matches.matches)});
    }
    LabelRecognition recognition;
    for (std::size_t s = 0; s < subjects.size(); ++s) {
        recognition.subjects.push_back(Recognise(std::move(subjects[s]), readings[s]));
    }
    return recognition;
}

}  // namespace kinovo::landmarks
