#include "core/landmarks/mapping_rules.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/mapping/marker_mapping.h"

namespace kinovo::landmarks {

namespace {

constexpr std::string_view kRules = R"(
# Pelvis. The root stands inside the pelvis, off the line between the hips: the mean of the four
# iliac spines, or with a sacral marker for the posterior pair, the sacrum weighing as both; in a
# set of joints alone, the lowest joint of the spine.
root = pelvis_centre | mid(asis.left, asis.right, psis.left, psis.right) | 0.25*asis.left + 0.25*asis.right + 0.5*sacrum | centres: spine_low | centres: lumbar_low
hip_{s} = hip_centre.{s} | greater_trochanter.{s}
waist_side_{s} = iliac_crest.{s} | asis.{s}
waist_center = pelvis_front | mid(asis.left, asis.right)
waist_back_{s} = psis.{s}
# Sets that mark the sacrum rather than both posterior spines close the pelvis with it.
sacrum = sacrum

# Trunk. Where the set gives joint centres, the neck and the collars are the base of the neck,
# between C7 and the jugular notch, where the classic method measures the trunk and the shoulders
# from; on the skin, C7 and the notch themselves, which the refined method fits the thorax to.
neck = centres: neck_base | centres: mid(c7, sternal_notch) | skin: c7
collar_{s} = collar.{s} | centres: mid(c7, sternal_notch) | centres: neck_base | skin: sternal_notch
chest = thorax_centre | mid(xiphoid, t10) | centres: spine_upper | centres: thoracic_upper
chest_front = sternum | xiphoid
chest_back = t10 | t8
neck_back = centres: c7
neck_{s} = neck_side.{s}

# Head: its centre where computed, else the top of the head; either side between the front and
# back of a head band, else at the ear.
head = centres: head_centre | head_top | centres: head_joint
head_{s} = temple.{s} | mid(front_head.{s}, back_head.{s}) | ear.{s}
head_front = skin: mid(front_head.left, front_head.right) | skin: forehead
head_back = skin: mid(back_head.left, back_head.right) | skin: back_of_head

# Arms. With joint centres the shoulder is the joint and the acromion its outer marker; on the
# skin the acromion stands for the shoulder and the deltoid markers beside it.
shoulder_{s} = centres: shoulder_centre.{s} | acromion.{s}
shoulder_{s}_out = centres: acromion.{s} | posterior_deltoid.{s}
shoulder_{s}_in = anterior_deltoid.{s}
upper_arm_{s} = skin: upper_arm_marker.{s}
elbow_{s} = centres: elbow_centre.{s} | lateral_humeral_epicondyle.{s}
elbow_{s}_out = lateral_humeral_epicondyle.{s}
# Plug-in Gait's humerus axis L points to the subject's right on both arms: the medial side of the
# left elbow, and reflected through the elbow's centre the medial side of the right one.
elbow_left_in = medial_humeral_epicondyle.left | centres: humerus_lateral_axis.left
elbow_right_in = medial_humeral_epicondyle.right | centres: 2*elbow_centre.right - humerus_lateral_axis.right
forearm_{s} = skin: forearm_marker.{s}
wrist_{s} = centres: wrist_centre.{s} | radial_styloid.{s} | wrist_bar_radial.{s} | wrist_marker.{s}
wrist_{s}_out = radial_styloid.{s} | wrist_bar_radial.{s} | wrist_marker.{s}
# Across the wrist from its centre toward the little finger by half the wrist bar, where the centre
# is computed off the bar; else the ulnar marker itself.
wrist_{s}_in = ulnar_styloid.{s} | ulnar_head.{s} | centres: wrist_centre.{s} + 0.5*wrist_bar_ulnar.{s} - 0.5*wrist_bar_radial.{s} | wrist_bar_ulnar.{s}
hand_{s} = hand_dorsum.{s} | mid(mc2_head.{s}, mc5_head.{s}) | finger_joint.{s}

# Legs. Without a medial marker, the lateral one reflected through a computed centre stands where
# the medial one would.
thigh_{s} = thigh_marker.{s} | thigh_wand_front.{s} | thigh_front.{s} | thigh_cluster.{s}.1
knee_{s} = centres: knee_centre.{s} | lateral_femoral_epicondyle.{s}
knee_{s}_out = lateral_femoral_epicondyle.{s}
knee_{s}_in = medial_femoral_epicondyle.{s} | centres: 2*knee_centre.{s} - lateral_femoral_epicondyle.{s}
shin_{s} = skin: shank_marker.{s} | skin: tibial_tuberosity.{s} | skin: shank_wand_front.{s} | skin: shank_front.{s} | skin: shank_cluster.{s}.1
ankle_{s} = centres: ankle_centre.{s} | lateral_malleolus.{s}
ankle_{s}_out = lateral_malleolus.{s}
ankle_{s}_in = medial_malleolus.{s} | centres: 2*ankle_centre.{s} - lateral_malleolus.{s}
heel_{s} = skin: calcaneus.{s}
foot_{s} = mt2_head.{s} | toe.{s} | mid(mt1_head.{s}, mt5_head.{s}) | toe_joint.{s}

# Equipment.
stick_in = stick_grip
stick_out = stick_tip
)";

constexpr std::array<std::string_view, 4> kJointCentreIds = {
    "knee_centre",
    "ankle_centre",
    "elbow_centre",
    "wrist_centre",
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

std::string Substituted(std::string_view text, std::string_view side) {
    std::string out(text);
    for (std::size_t at = out.find("{s}"); at != std::string::npos; at = out.find("{s}")) {
        out.replace(at, 3, side);
    }
    return out;
}

// "asis.left", "sacrum", "thigh_cluster.left.1" as a term, or nothing.
std::optional<RuleTerm> ReadTerm(std::string_view reference, double weight) {
    RuleTerm term;
    term.weight = weight;
    std::string_view rest = reference;
    const std::size_t dot = rest.find('.');
    const std::optional<std::size_t> landmark = FindLandmark(rest.substr(0, dot));
    if (!landmark) {
        return std::nullopt;
    }
    term.landmark = *landmark;
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    if (rest.starts_with("left") || rest.starts_with("right")) {
        term.side = rest.starts_with("left") ? Side::left : Side::right;
        rest.remove_prefix(term.side == Side::left ? 4 : 5);
        if (rest.starts_with(".")) {
            rest.remove_prefix(1);
        }
    }
    if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9') {
        term.number = rest[0] - '0';
        rest = {};
    }
    if (!rest.empty() || (term.side != Side::none) != Landmarks()[term.landmark].sided) {
        return std::nullopt;
    }
    return term;
}

struct Rules {
    std::vector<MappingRule> rules;
    std::vector<std::string> problems;

    void AddRule(const std::string& target, std::string_view alternatives, std::size_t line) {
        MappingRule rule{target, {}, line};
        const std::string where = "rules, line " + std::to_string(line) + ": ";
        while (!alternatives.empty()) {
            const std::size_t bar = std::min(alternatives.find('|'), alternatives.size());
            std::string_view text = Trimmed(alternatives.substr(0, bar));
            alternatives.remove_prefix(std::min(bar + 1, alternatives.size()));
            RuleAlternative alternative;
            for (const auto& [prefix, mode] :
                 {std::pair{std::string_view("centres:"), RuleMode::centres},
                  std::pair{std::string_view("skin:"), RuleMode::skin}}) {
                if (text.starts_with(prefix)) {
                    alternative.mode = mode;
                    text = Trimmed(text.substr(prefix.size()));
                }
            }
            // The mapping language reads the expression, so a rule's weights are computed as a
            // mapping text's are, to the last bit.
            Result<MarkerMapping> parsed =
                ParseMarkerMapping(target + " = " + std::string(text), "rules");
            if (!parsed) {
                problems.push_back(where + parsed.Message());
                return;
            }
            for (const MappingTerm& term : parsed.Value().entries.front().terms) {
                const std::optional<RuleTerm> read = ReadTerm(term.label, term.weight);
                if (!read) {
                    problems.push_back(where + "'" + term.label + "' is no landmark reference");
                    return;
                }
                alternative.terms.push_back(*read);
            }
            rule.alternatives.push_back(std::move(alternative));
        }
        rules.push_back(std::move(rule));
    }
};

const Rules& TheRules() {
    static const Rules rules = [] {
        Rules built;
        std::string_view text = kRules;
        std::size_t lineNumber = 0;
        while (!text.empty()) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            const std::string_view line = Trimmed(text.substr(0, end));
            text.remove_prefix(std::min(end + 1, text.size()));
            ++lineNumber;
            if (line.empty() || line.front() == '#') {
                continue;
            }
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) {
                built.problems.push_back("rules, line " + std::to_string(lineNumber) + ": no '='");
                continue;
            }
            const std::string_view target = Trimmed(line.substr(0, equals));
            const std::string_view alternatives = line.substr(equals + 1);
            if (target.find("{s}") == std::string_view::npos) {
                built.AddRule(std::string(target), alternatives, lineNumber);
                continue;
            }
            for (const std::string_view side : {"left", "right"}) {
                built.AddRule(Substituted(target, side), Substituted(alternatives, side),
                              lineNumber);
            }
        }
        return built;
    }();
    return rules;
}

}  // namespace

std::span<const MappingRule> MappingRules() {
    return TheRules().rules;
}

std::span<const std::size_t> JointCentreLandmarks() {
    static const std::vector<std::size_t> landmarks = [] {
        std::vector<std::size_t> found;
        for (const std::string_view id : kJointCentreIds) {
            if (const std::optional<std::size_t> landmark = FindLandmark(id)) {
                found.push_back(*landmark);
            }
        }
        return found;
    }();
    return landmarks;
}

std::vector<std::string> MappingRuleProblems() {
    return TheRules().problems;
}

}  // namespace kinovo::landmarks
