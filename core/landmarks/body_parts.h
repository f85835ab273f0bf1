// The parts of a body a marker set can pose (pelvis, trunk, head, and per side the arm, hand, leg
// and foot), and which of them a file's landmarks or a mapping cover, so that a method can pose a
// partial skeleton. Each part hangs from another (the legs and the trunk from the pelvis, the head
// and arms from the trunk, hands and feet from their limbs) and is covered only with it. What each
// part needs is data (body_parts.cpp): groups of landmarks of which one option each must be there.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/landmarks/label_recognition.h"
#include "core/landmarks/landmark_table.h"
#include "core/mapping/marker_mapping.h"

namespace kinovo::landmarks {

enum class BodyPart {
    pelvis,
    trunk,
    head,
    leftArm,
    rightArm,
    leftHand,
    rightHand,
    leftLeg,
    rightLeg,
    leftFoot,
    rightFoot,
};

inline constexpr std::array<BodyPart, 11> kBodyParts = {
    BodyPart::pelvis,   BodyPart::trunk,    BodyPart::head,      BodyPart::leftArm,
    BodyPart::rightArm, BodyPart::leftHand, BodyPart::rightHand, BodyPart::leftLeg,
    BodyPart::rightLeg, BodyPart::leftFoot, BodyPart::rightFoot,
};

// "pelvis", "left arm", ...
std::string_view BodyPartName(BodyPart part);

// The region of the body the part's landmarks belong to, and its side (none for the pelvis,
// trunk and head).
Region BodyPartRegion(BodyPart part);
Side BodyPartSide(BodyPart part);

// The parts a subject's landmarks allow, in kBodyParts' order.
std::vector<BodyPart> CoveredParts(const SubjectLandmarks& subject);

// The parts a mapping's targets allow, in kBodyParts' order.
std::vector<BodyPart> CoveredParts(const MarkerMapping& mapping);

// For a part the subject's landmarks do not cover: the part it hangs from when that is not covered
// either, else the landmarks of the first need none of whose options is there (those of its first
// option), so that a report can name what to add.
struct MissingNeed {
    std::optional<BodyPart> parent;
    std::vector<RecognisedLabel> landmarks;  // label unused: landmark, side, number only
    bool anyOfRegion = false;                // the part needs any landmark of its region
};
MissingNeed WhatPartNeeds(const SubjectLandmarks& subject, BodyPart part);

// For a covered part: the subject's labels of the first option met of each of its needs.
std::vector<RecognisedLabel> WhatPartUses(const SubjectLandmarks& subject, BodyPart part);

// What is wrong in the coverage texts; empty for the shipped ones (tested).
std::vector<std::string> BodyPartRuleProblems();

}  // namespace kinovo::landmarks
