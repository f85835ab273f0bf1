#include "core/landmarks/body_parts.h"

#include <algorithm>
#include <functional>

namespace kinovo::landmarks {

namespace {

// What a file's landmarks must hold for each part: `part < parent: need ; need ...`, a need being
// options separated by '|', an option the landmarks it takes together, `*` any landmark of the
// part's region. A segment is posed from three points: the pelvis from a pair across it (the third
// point comes from the sacrum, the other spines or the thighs' and trunk's own poses), a limb from
// its parent's joint and a point at or on each of its two bones.
constexpr std::string_view kLandmarkNeeds = R"(
pelvis: asis.left asis.right | psis.left psis.right | iliac_crest.left iliac_crest.right | hip_centre.left hip_centre.right | greater_trochanter.left greater_trochanter.right | sacral_wand.left sacral_wand.right | pelvis_marker.1 pelvis_marker.2 pelvis_marker.3
trunk < pelvis: c7 | sternal_notch | neck_base | collar.left | collar.right | t2 | acromion.left acromion.right | shoulder_centre.left shoulder_centre.right | clavicle_joint.left clavicle_joint.right | thorax_marker.1 thorax_marker.2 | spine_upper | thoracic_upper
head < trunk: *
{s} arm < trunk: acromion.{s} | shoulder_centre.{s} | posterior_deltoid.{s} | shoulder_marker.{s}.1 ; lateral_humeral_epicondyle.{s} | medial_humeral_epicondyle.{s} | olecranon.{s} | elbow_centre.{s} | upper_arm_marker.{s} | upper_arm_cluster.{s}.1 ; radial_styloid.{s} | ulnar_styloid.{s} | ulnar_head.{s} | wrist_bar_radial.{s} | wrist_bar_ulnar.{s} | wrist_marker.{s} | wrist_centre.{s} | forearm_marker.{s} | hand_marker.{s}.1
{s} hand < {s} arm: *
{s} leg < pelvis: lateral_femoral_epicondyle.{s} | medial_femoral_epicondyle.{s} | knee_centre.{s} | knee_cap.{s} | knee_wand.{s} | thigh_marker.{s} | thigh_wand_front.{s} | thigh_front.{s} | thigh_cluster.{s}.1 thigh_cluster.{s}.2 ; lateral_malleolus.{s} | medial_malleolus.{s} | ankle_centre.{s} | shank_marker.{s} | shank_wand_front.{s} | shank_front.{s} | tibial_tuberosity.{s} | shank_cluster.{s}.1 shank_cluster.{s}.2
{s} foot < {s} leg: *
)";

// The same for a mapping's targets (Kinovo's marker names).
constexpr std::string_view kTargetNeeds = R"(
pelvis: root hip_left hip_right | root waist_side_left waist_side_right | root waist_back_left waist_back_right
trunk < pelvis: neck | collar_left | collar_right
head < trunk: head | head_left head_right | head_front head_back
{s} arm < trunk: shoulder_{s} ; elbow_{s} | elbow_{s}_out ; wrist_{s} | wrist_{s}_out
{s} hand < {s} arm: hand_{s}
{s} leg < pelvis: knee_{s} | knee_{s}_out ; ankle_{s} | ankle_{s}_out
{s} foot < {s} leg: foot_{s} | heel_{s}
)";

struct PartNeeds {
    BodyPart part;
    std::optional<BodyPart> parent;
    std::vector<std::vector<std::vector<std::string>>> needs;  // needs -> options -> references
};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(by);
        parts.push_back(Trimmed(text.substr(0, at)));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

std::string Substituted(std::string_view text, std::string_view side) {
    std::string out(text);
    for (std::size_t at = out.find("{s}"); at != std::string::npos; at = out.find("{s}")) {
        out.replace(at, 3, side);
    }
    return out;
}

std::optional<BodyPart> FindPart(std::string_view name) {
    for (const BodyPart part : kBodyParts) {
        if (BodyPartName(part) == name) {
            return part;
        }
    }
    return std::nullopt;
}

struct PartRules {
    std::vector<PartNeeds> parts;  // parents before the parts that hang from them
    std::vector<std::string> problems;
};

PartRules ReadPartRules(std::string_view text) {
    PartRules rules;
    for (const std::string_view raw : Split(text, '\n')) {
        const std::string_view line = Trimmed(raw);
        if (line.empty()) {
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            rules.problems.push_back(std::string(line).append(" has no ':'"));
            continue;
        }
        const bool sided = line.find("{s}") != std::string_view::npos;
        for (const std::string_view side : sided ? std::vector<std::string_view>{"left", "right"}
                                                 : std::vector<std::string_view>{""}) {
            const std::string head = Substituted(line.substr(0, colon), side);
            const std::vector<std::string_view> names = Split(head, '<');
            const std::optional<BodyPart> part = FindPart(names.front());
            const std::optional<BodyPart> parent =
                names.size() > 1 ? FindPart(names[1]) : std::nullopt;
            if (!part || (names.size() > 1 && !parent)) {
                rules.problems.push_back("unknown part in '" + head + "'");
                continue;
            }
            PartNeeds needs{*part, parent, {}};
            const std::string body = Substituted(line.substr(colon + 1), side);
            for (const std::string_view need : Split(body, ';')) {
                std::vector<std::vector<std::string>> options;
                for (const std::string_view option : Split(need, '|')) {
                    std::vector<std::string> references;
                    for (const std::string_view word : Split(option, ' ')) {
                        if (!word.empty()) {
                            references.emplace_back(word);
                        }
                    }
                    options.push_back(std::move(references));
                }
                needs.needs.push_back(std::move(options));
            }
            rules.parts.push_back(std::move(needs));
        }
    }
    return rules;
}

const PartRules& LandmarkRules() {
    static const PartRules rules = ReadPartRules(kLandmarkNeeds);
    return rules;
}

const PartRules& TargetRules() {
    static const PartRules rules = ReadPartRules(kTargetNeeds);
    return rules;
}

// "asis.left", "pelvis_marker.1" as (landmark, side, number), or nothing.
std::optional<RecognisedLabel> ReadReference(std::string_view reference) {
    const std::vector<std::string_view> parts = Split(reference, '.');
    const std::optional<std::size_t> landmark = FindLandmark(parts.front());
    if (!landmark) {
        return std::nullopt;
    }
    RecognisedLabel read;
    read.landmark = *landmark;
    for (std::size_t p = 1; p < parts.size(); ++p) {
        if (parts[p] == "left" || parts[p] == "right") {
            read.side = parts[p] == "left" ? Side::left : Side::right;
        } else if (parts[p].size() == 1 && parts[p][0] >= '1' && parts[p][0] <= '9') {
            read.number = parts[p][0] - '0';
        } else {
            return std::nullopt;
        }
    }
    if ((read.side != Side::none) != Landmarks()[read.landmark].sided) {
        return std::nullopt;
    }
    return read;
}

bool HasAnyOfRegion(const SubjectLandmarks& subject, BodyPart part) {
    return std::any_of(subject.found.begin(), subject.found.end(), [part](const auto& l) {
        return Landmarks()[l.landmark].region == BodyPartRegion(part) &&
               (BodyPartSide(part) == Side::none || l.side == BodyPartSide(part));
    });
}

using Holds = std::function<bool(const std::string& reference, BodyPart part)>;

bool OptionHeld(const std::vector<std::string>& option, BodyPart part, const Holds& holds) {
    return std::all_of(option.begin(), option.end(),
                       [&](const std::string& reference) { return holds(reference, part); });
}

bool NeedMet(const std::vector<std::vector<std::string>>& need, BodyPart part, const Holds& holds) {
    return std::any_of(need.begin(), need.end(), [&](const std::vector<std::string>& option) {
        return OptionHeld(option, part, holds);
    });
}

std::vector<BodyPart> Covered(const PartRules& rules, const Holds& holds) {
    std::vector<BodyPart> covered;
    for (const PartNeeds& part : rules.parts) {
        if (part.parent &&
            std::find(covered.begin(), covered.end(), *part.parent) == covered.end()) {
            continue;
        }
        if (std::all_of(part.needs.begin(), part.needs.end(),
                        [&](const auto& need) { return NeedMet(need, part.part, holds); })) {
            covered.push_back(part.part);
        }
    }
    std::sort(covered.begin(), covered.end());
    return covered;
}

Holds LandmarkHolds(const SubjectLandmarks& subject) {
    return [&subject](const std::string& reference, BodyPart part) {
        if (reference == "*") {
            return HasAnyOfRegion(subject, part);
        }
        const std::optional<RecognisedLabel> read = ReadReference(reference);
        return read && subject.Find(read->landmark, read->side, read->number) != nullptr;
    };
}

}  // namespace

std::string_view BodyPartName(BodyPart part) {
    switch (part) {
        case BodyPart::pelvis:
            return "pelvis";
        case BodyPart::trunk:
            return "trunk";
        case BodyPart::head:
            return "head";
        case BodyPart::leftArm:
            return "left arm";
        case BodyPart::rightArm:
            return "right arm";
        case BodyPart::leftHand:
            return "left hand";
        case BodyPart::rightHand:
            return "right hand";
        case BodyPart::leftLeg:
            return "left leg";
        case BodyPart::rightLeg:
            return "right leg";
        case BodyPart::leftFoot:
            return "left foot";
        case BodyPart::rightFoot:
            return "right foot";
    }
    return "";
}

Region BodyPartRegion(BodyPart part) {
    switch (part) {
        case BodyPart::pelvis:
            return Region::pelvis;
        case BodyPart::trunk:
            return Region::trunk;
        case BodyPart::head:
            return Region::head;
        case BodyPart::leftArm:
        case BodyPart::rightArm:
            return Region::arm;
        case BodyPart::leftHand:
        case BodyPart::rightHand:
            return Region::hand;
        case BodyPart::leftLeg:
        case BodyPart::rightLeg:
            return Region::leg;
        case BodyPart::leftFoot:
        case BodyPart::rightFoot:
            return Region::foot;
    }
    return Region::equipment;
}

Side BodyPartSide(BodyPart part) {
    switch (part) {
        case BodyPart::leftArm:
        case BodyPart::leftHand:
        case BodyPart::leftLeg:
        case BodyPart::leftFoot:
            return Side::left;
        case BodyPart::rightArm:
        case BodyPart::rightHand:
        case BodyPart::rightLeg:
        case BodyPart::rightFoot:
            return Side::right;
        default:
            return Side::none;
    }
}

std::vector<BodyPart> CoveredParts(const SubjectLandmarks& subject) {
    return Covered(LandmarkRules(), LandmarkHolds(subject));
}

std::vector<BodyPart> CoveredParts(const MarkerMapping& mapping) {
    return Covered(TargetRules(), [&mapping](const std::string& target, BodyPart) {
        return mapping.Find(target) != nullptr;
    });
}

MissingNeed WhatPartNeeds(const SubjectLandmarks& subject, BodyPart part) {
    MissingNeed missing;
    const Holds holds = LandmarkHolds(subject);
    const std::vector<BodyPart> covered = CoveredParts(subject);
    for (const PartNeeds& rule : LandmarkRules().parts) {
        if (rule.part != part) {
            continue;
        }
        if (rule.parent &&
            std::find(covered.begin(), covered.end(), *rule.parent) == covered.end()) {
            missing.parent = rule.parent;
            return missing;
        }
        for (const auto& need : rule.needs) {
            if (NeedMet(need, part, holds)) {
                continue;
            }
            for (const std::string& reference : need.front()) {
                if (reference == "*") {
                    missing.anyOfRegion = true;
                } else if (const std::optional<RecognisedLabel> read = ReadReference(reference)) {
                    missing.landmarks.push_back(*read);
                }
            }
            return missing;
        }
    }
    return missing;
}

std::vector<RecognisedLabel> WhatPartUses(const SubjectLandmarks& subject, BodyPart part) {
    std::vector<RecognisedLabel> used;
    const Holds holds = LandmarkHolds(subject);
    for (const PartNeeds& rule : LandmarkRules().parts) {
        if (rule.part != part) {
            continue;
        }
        for (const auto& need : rule.needs) {
            const auto met = std::find_if(need.begin(), need.end(), [&](const auto& option) {
                return OptionHeld(option, part, holds);
            });
            if (met == need.end()) {
                continue;
            }
            for (const std::string& reference : *met) {
                const std::optional<RecognisedLabel> read = ReadReference(reference);
                const RecognisedLabel* found =
                    read ? subject.Find(read->landmark, read->side, read->number) : nullptr;
                if (found != nullptr) {
                    used.push_back(*found);
                }
            }
        }
    }
    return used;
}

std::vector<std::string> BodyPartRuleProblems() {
    std::vector<std::string> problems = LandmarkRules().problems;
    for (const PartNeeds& part : LandmarkRules().parts) {
        for (const auto& need : part.needs) {
            for (const auto& option : need) {
                for (const std::string& reference : option) {
                    if (reference != "*" && !ReadReference(reference)) {
                        problems.push_back("no landmark '" + reference + "'");
                    }
                }
            }
        }
    }
    problems.insert(problems.end(), TargetRules().problems.begin(), TargetRules().problems.end());
    return problems;
}

}  // namespace kinovo::landmarks
