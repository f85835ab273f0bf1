#include "core/landmarks/landmark_mapping.h"

#include <algorithm>

#include "core/landmarks/landmark_names.h"
#include "core/landmarks/mapping_rules.h"

namespace kinovo::landmarks {

namespace {

bool Applies(RuleMode mode, bool centres) {
    return mode == RuleMode::any || (mode == RuleMode::centres) == centres;
}

// The alternative's terms on the file's labels, or nothing when a landmark is missing.
std::optional<std::vector<MappingTerm>> Resolve(const RuleAlternative& alternative,
                                                const SubjectLandmarks& subject,
                                                std::span<const std::string> labels) {
    std::vector<MappingTerm> terms;
    for (const RuleTerm& term : alternative.terms) {
        const RecognisedLabel* found = subject.Find(term.landmark, term.side, term.number);
        if (found == nullptr) {
            return std::nullopt;
        }
        terms.push_back({labels[found->label], term.weight});
    }
    return terms;
}

}  // namespace

bool GivesJointCentres(const SubjectLandmarks& subject) {
    const std::span<const std::size_t> centres = JointCentreLandmarks();
    return std::any_of(subject.found.begin(), subject.found.end(), [&](const RecognisedLabel& l) {
        return std::find(centres.begin(), centres.end(), l.landmark) != centres.end();
    });
}

MarkerMapping BuildLandmarkMapping(const SubjectLandmarks& subject,
                                   std::span<const std::string> labels) {
    MarkerMapping mapping;
    if (subject.found.empty()) {
        return mapping;
    }
    mapping.name = std::string(Conventions()[subject.convention].id);
    const bool centres = GivesJointCentres(subject);
    for (const MappingRule& rule : MappingRules()) {
        for (const RuleAlternative& alternative : rule.alternatives) {
            if (!Applies(alternative.mode, centres)) {
                continue;
            }
            if (std::optional<std::vector<MappingTerm>> terms =
                    Resolve(alternative, subject, labels)) {
                mapping.entries.push_back({rule.target, std::move(*terms), rule.line});
                break;
            }
        }
    }
    return mapping;
}

}  // namespace kinovo::landmarks
