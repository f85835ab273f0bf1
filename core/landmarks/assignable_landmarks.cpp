#include "core/landmarks/assignable_landmarks.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/landmarks/mapping_rules.h"

namespace kinovo::landmarks {

namespace {

// The place of a part in kBodyParts; equipment after every part.
std::size_t PartOrder(const std::optional<BodyPart>& part) {
    if (!part) {
        return kBodyParts.size();
    }
    return static_cast<std::size_t>(std::find(kBodyParts.begin(), kBodyParts.end(), *part) -
                                    kBodyParts.begin());
}

std::vector<AssignableLandmark> CollectAssignable() {
    std::vector<AssignableLandmark> found;
    for (const MappingRule& rule : MappingRules()) {
        for (const RuleAlternative& alternative : rule.alternatives) {
            for (const RuleTerm& term : alternative.terms) {
                const LandmarkRef ref{term.landmark, term.side, term.number};
                if (std::none_of(found.begin(), found.end(),
                                 [&ref](const AssignableLandmark& a) { return a.ref == ref; })) {
                    found.push_back(
                        {ref, PartOfRegion(Landmarks()[ref.landmark].region, ref.side)});
                }
            }
        }
    }
    std::sort(
        found.begin(), found.end(), [](const AssignableLandmark& a, const AssignableLandmark& b) {
            return std::make_tuple(PartOrder(a.part), a.ref.landmark, a.ref.side, a.ref.number) <
                   std::make_tuple(PartOrder(b.part), b.ref.landmark, b.ref.side, b.ref.number);
        });
    return found;
}

}  // namespace

std::span<const AssignableLandmark> AssignableLandmarks() {
    static const std::vector<AssignableLandmark> assignable = CollectAssignable();
    return assignable;
}

std::optional<BodyPart> PartOfRegion(Region region, Side side) {
    const bool left = side == Side::left;
    switch (region) {
        case Region::pelvis:
            return BodyPart::pelvis;
        case Region::trunk:
            return BodyPart::trunk;
        case Region::head:
            return BodyPart::head;
        case Region::arm:
            return left ? BodyPart::leftArm : BodyPart::rightArm;
        case Region::hand:
            return left ? BodyPart::leftHand : BodyPart::rightHand;
        case Region::leg:
            return left ? BodyPart::leftLeg : BodyPart::rightLeg;
        case Region::foot:
            return left ? BodyPart::leftFoot : BodyPart::rightFoot;
        case Region::equipment:
            break;
    }
    return std::nullopt;
}

std::string LandmarkReference(const LandmarkRef& ref) {
    std::string text(Landmarks()[ref.landmark].id);
    if (ref.side != Side::none) {
        text += '.';
        text += SideName(ref.side);
    }
    if (ref.number > 0) {
        text += '.';
        text += std::to_string(ref.number);
    }
    return text;
}

std::optional<LandmarkRef> ParseLandmarkReference(std::string_view reference) {
    std::size_t dot = reference.find('.');
    const std::optional<std::size_t> landmark = FindLandmark(reference.substr(0, dot));
    if (!landmark) {
        return std::nullopt;
    }
    LandmarkRef ref{*landmark, Side::none, 0};
    // The side, then the number, each after a dot.
    while (dot != std::string_view::npos) {
        reference.remove_prefix(dot + 1);
        dot = reference.find('.');
        const std::string_view part = reference.substr(0, dot);
        if (ref.side == Side::none && ref.number == 0 &&
            (part == SideName(Side::left) || part == SideName(Side::right))) {
            ref.side = part == SideName(Side::left) ? Side::left : Side::right;
        } else if (ref.number == 0 && part.size() == 1 && part[0] >= '1' && part[0] <= '9') {
            // Clusters number their markers 1 to 9, as the conventions' names do.
            ref.number = part[0] - '0';
        } else {
            return std::nullopt;
        }
    }
    if ((ref.side != Side::none) != Landmarks()[ref.landmark].sided) {
        return std::nullopt;
    }
    return ref;
}

}  // namespace kinovo::landmarks
