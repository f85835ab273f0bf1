#include "core/mapping/built_in_mappings.h"

#include <array>
#include <string>

namespace kinovo {

namespace {

// Kinovo's own names: every marker of a take is itself.
constexpr std::string_view kKinovoMapping = R"(# Kinovo's own marker names, each given by itself.
ankle_left = ankle_left
ankle_left_in = ankle_left_in
ankle_left_out = ankle_left_out
ankle_right = ankle_right
ankle_right_in = ankle_right_in
ankle_right_out = ankle_right_out
chest = chest
chest_back = chest_back
chest_front = chest_front
collar_left = collar_left
collar_right = collar_right
elbow_left = elbow_left
elbow_left_in = elbow_left_in
elbow_left_out = elbow_left_out
elbow_right = elbow_right
elbow_right_in = elbow_right_in
elbow_right_out = elbow_right_out
foot_left = foot_left
foot_right = foot_right
hand_left = hand_left
hand_right = hand_right
head = head
head_left = head_left
head_right = head_right
hip_left = hip_left
hip_right = hip_right
knee_left = knee_left
knee_left_in = knee_left_in
knee_left_out = knee_left_out
knee_right = knee_right
knee_right_in = knee_right_in
knee_right_out = knee_right_out
neck = neck
neck_back = neck_back
neck_left = neck_left
neck_right = neck_right
root = root
shoulder_left = shoulder_left
shoulder_left_in = shoulder_left_in
shoulder_left_out = shoulder_left_out
shoulder_right = shoulder_right
shoulder_right_in = shoulder_right_in
shoulder_right_out = shoulder_right_out
stick_in = stick_in
stick_out = stick_out
thigh_left = thigh_left
thigh_right = thigh_right
waist_back_left = waist_back_left
waist_back_right = waist_back_right
waist_center = waist_center
waist_side_left = waist_side_left
waist_side_right = waist_side_right
wrist_left = wrist_left
wrist_left_in = wrist_left_in
wrist_left_out = wrist_left_out
wrist_right = wrist_right
wrist_right_in = wrist_right_in
wrist_right_out = wrist_right_out
)";

constexpr std::string_view kPlugInGaitMapping =
    R"(# Vicon Plug-in Gait, full body, with the model's outputs.
#
# For every segment the model writes its origin (name ending in O) and three points along its
# axes (A, L, P). The origins of the femur (FEO), tibia (TIO), humerus (HUO), radius (RAO) and
# clavicle (CLO) are the knee, ankle, elbow, wrist and shoulder joint centres; the femur's
# proximal point (FEP) is the hip joint centre. Kinovo's plain joint names are joint centres, so
# they come from these outputs; the rest come from the physical markers.

# The pelvis is posed from the triangle of the root and the two hip joint centres, so the root
# must stand well off the line between the hips. The model's pelvis origin PELO is the midpoint of
# the hip joint centres and would flatten that triangle; the mean of the four pelvis markers lies
# inside the pelvis about 8 cm above the hips, as Kinovo's pelvis centre does.
root = mid(LASI, RASI, LPSI, RPSI)
hip_left = LFEP
hip_right = RFEP

# The base of the neck, midway between the jugular notch (CLAV) and the seventh cervical vertebra
# (C7): inside the neck, where Kinovo's one collar point is. The trunk is measured from the root
# to it and the shoulders from it.
collar_left = mid(C7, CLAV)
collar_right = mid(C7, CLAV)
# The spine is aimed from the root at the neck marker and its top lies one trunk length away.
# Aimed at the base of the neck itself, the top of the spine falls on that point in every frame,
# and the spine follows the thorax alone: both markers ride on it, neither on the head.
neck = mid(C7, CLAV)
# Inside the lower thorax, midway between the sternum (STRN) and the tenth thoracic vertebra (T10),
# about halfway up the trunk. The classic solve does not pose by it.
chest = mid(STRN, T10)

# The model's head origin, near the top of the neck's line: the head is aimed at it.
head = HEDO
# Either side of the head between its front and back markers: the head turns so that the line
# between the two points runs across it.
head_left = mid(LFHD, LBHD)
head_right = mid(RFHD, RBHD)

# Joint centres of the arms.
shoulder_left = LCLO
shoulder_right = RCLO
elbow_left = LHUO
elbow_right = RHUO
wrist_left = LRAO
wrist_right = RRAO
# The finger marker on the back of the hand by the middle knuckle. The skeleton's hand is twice
# the distance from the wrist to it, which ends near the model's hand origin.
hand_left = LFIN
hand_right = RFIN

# Joint centres of the legs, and the toe marker on the second metatarsal head.
knee_left = LFEO
knee_right = RFEO
ankle_left = LTIO
ankle_right = RTIO
foot_left = LTOE
foot_right = RTOE

# The inner markers set the plane the elbow or knee bends in and how the hand or foot turns.
# The model's humerus axis L (HUL) is at right angles to the plane of the shoulder, elbow and
# wrist centres and points to the subject's right on both arms: on that side of the elbow centre
# stands the pole that bends the elbow just where the model has it. (The lateral epicondyle
# marker, reflected through the centre, is some 15 degrees off that axis, and the elbow would
# land 2 to 3 cm from the model's.)
elbow_left_in = LHUL
elbow_right_in = 2*RHUO - RHUL
# The model puts the knee and ankle centres on the line through the lateral marker, at half the
# joint's width inside it, along the femur's and tibia's own axes: the lateral marker reflected
# through the centre stands where a medial marker would.
knee_left_in = 2*LFEO - LKNE
knee_right_in = 2*RFEO - RKNE
ankle_left_in = 2*LTIO - LANK
ankle_right_in = 2*RTIO - RANK
# Across the wrist from its centre toward the little finger, by half the wrist bar (the radial
# marker WRA to the ulnar marker WRB). The model's wrist centre lies some 3 cm off the bar, so the
# ulnar marker itself, seen from the centre, would be 40 degrees off across and turn the hand.
wrist_left_in = LRAO + 0.5*LWRB - 0.5*LWRA
wrist_right_in = RRAO + 0.5*RWRB - 0.5*RWRA

# Physical markers at the places Kinovo's own markers of these names have, for methods that read
# more than the joints.
elbow_left_out = LELB
elbow_right_out = RELB
wrist_left_out = LWRA
wrist_right_out = RWRA
knee_left_out = LKNE
knee_right_out = RKNE
ankle_left_out = LANK
ankle_right_out = RANK
# On the acromioclavicular joint.
shoulder_left_out = LSHO
shoulder_right_out = RSHO
thigh_left = LTHI
thigh_right = RTHI
# The posterior superior iliac spines.
waist_back_left = LPSI
waist_back_right = RPSI
neck_back = C7
chest_front = STRN
chest_back = T10
)";

constexpr std::string_view kPlugInGaitMarkersMapping =
    R"(# Plug-in Gait full body (Vicon): its physical markers under Kinovo's names in the skin
# convention. The model's outputs (PELO, LFEP, LFEO, LTIO, LCLO, LHUO, LRAO, ...) are not markers
# and are not mapped: a method that estimates joint centres finds its own.
#
# Pelvis: the anterior superior iliac spines stand for the iliac-crest markers; there is no
# trochanter marker, so hip_* is not given.
waist_side_left = LASI
waist_side_right = RASI
waist_center = mid(LASI, RASI)
waist_back_left = LPSI
waist_back_right = RPSI
root = mid(LASI, RASI, LPSI, RPSI)
# Thorax: C7, the clavicle's notch, the sternum's lower end and T10.
neck = C7
collar_left = CLAV
collar_right = CLAV
chest_front = STRN
chest_back = T10
chest = mid(STRN, T10)
# Head: four markers on a band round the head; none on top of it.
head_left = mid(LFHD, LBHD)
head_right = mid(RFHD, RBHD)
head_front = mid(LFHD, RFHD)
head_back = mid(LBHD, RBHD)
# Arms: the acromion, the lateral epicondyle, the wrist bar (thumb side out, little finger side
# in) and the back of the hand.
shoulder_left = LSHO
elbow_left = LELB
elbow_left_out = LELB
wrist_left = LWRA
wrist_left_out = LWRA
wrist_left_in = LWRB
hand_left = LFIN
shoulder_right = RSHO
elbow_right = RELB
elbow_right_out = RELB
wrist_right = RWRA
wrist_right_out = RWRA
wrist_right_in = RWRB
hand_right = RFIN
# Legs: the thigh and shin wands, the lateral epicondyle and malleolus, the heel and the second
# metatarsal head.
thigh_left = LTHI
knee_left = LKNE
knee_left_out = LKNE
shin_left = LTIB
ankle_left = LANK
ankle_left_out = LANK
heel_left = LHEE
foot_left = LTOE
thigh_right = RTHI
knee_right = RKNE
knee_right_out = RKNE
shin_right = RTIB
ankle_right = RANK
ankle_right_out = RANK
heel_right = RHEE
foot_right = RTOE
)";

constexpr std::string_view kFullBody41Mapping =
    R"(# The common 39 to 41-marker full-body set (Vicon's; the HDM05 database records it with a subject
# prefix, "Daniel:LFHD", which the label's part after the last colon matches) under Kinovo's names
# in the skin convention.
#
# Pelvis: the front waist markers sit on the anterior superior iliac spines and stand for the
# iliac-crest markers; the back waist markers on the posterior spines.
waist_side_left = LFWT
waist_side_right = RFWT
waist_center = mid(LFWT, RFWT)
waist_back_left = LBWT
waist_back_right = RBWT
root = mid(LFWT, RFWT, LBWT, RBWT)
# Thorax: C7, the clavicle's notch, the sternum and T10 (RBAC, on the right scapula, is left out).
neck = C7
collar_left = CLAV
collar_right = CLAV
chest_front = STRN
chest_back = T10
chest = mid(STRN, T10)
# Head: four markers on a band round the head.
head_left = mid(LFHD, LBHD)
head_right = mid(RFHD, RBHD)
head_front = mid(LFHD, RFHD)
head_back = mid(LBHD, RBHD)
# Arms: the acromion, the upper arm, the lateral epicondyle, the forearm, the wrist bar (thumb
# side out) and the hand.
shoulder_left = LSHO
upper_arm_left = LUPA
forearm_left = LFRM
elbow_left = LELB
elbow_left_out = LELB
wrist_left = LWRA
wrist_left_out = LWRA
wrist_left_in = LWRB
hand_left = LFIN
shoulder_right = RSHO
upper_arm_right = RUPA
forearm_right = RFRM
elbow_right = RELB
elbow_right_out = RELB
wrist_right = RWRA
wrist_right_out = RWRA
wrist_right_in = RWRB
hand_right = RFIN
# Legs: thigh and shin markers, the lateral epicondyle and malleolus, heel and toe.
thigh_left = LTHI
knee_left = LKNE
knee_left_out = LKNE
shin_left = LSHN
ankle_left = LANK
ankle_left_out = LANK
heel_left = LHEE
foot_left = LTOE
thigh_right = RTHI
knee_right = RKNE
knee_right_out = RKNE
shin_right = RSHN
ankle_right = RANK
ankle_right_out = RANK
heel_right = RHEE
foot_right = RTOE
)";

constexpr std::string_view kIsbFullBodyMapping =
    R"(# An ISB-style full-body set with medial and lateral markers (the names of the Rehazenter gait
# dataset: L_IAS, L_FLE, L_HME, ...) under Kinovo's names in the skin convention.
#
# Pelvis: the anterior superior iliac spines stand for the iliac-crest markers.
waist_side_left = L_IAS
waist_side_right = R_IAS
waist_center = mid(L_IAS, R_IAS)
waist_back_left = L_IPS
waist_back_right = R_IPS
root = mid(L_IAS, R_IAS, L_IPS, R_IPS)
# Thorax: C7, the jugular notch, the xiphoid process and T10. The scapula markers (L_SIA, L_SRS,
# L_SAA) have no Kinovo name.
neck = CV7
collar_left = SJN
collar_right = SJN
chest_front = SXS
chest_back = TV10
chest = mid(SXS, TV10)
# Arms: the acromion, both humeral epicondyles, the radial styloid (out) and the ulnar head (in),
# the second and fifth metacarpal heads.
shoulder_left = L_SAE
elbow_left = L_HLE
elbow_left_out = L_HLE
elbow_left_in = L_HME
wrist_left = L_RSP
wrist_left_out = L_RSP
wrist_left_in = L_UHE
hand_left = mid(L_HM2, L_HM5)
shoulder_right = R_SAE
elbow_right = R_HLE
elbow_right_out = R_HLE
elbow_right_in = R_HME
wrist_right = R_RSP
wrist_right_out = R_RSP
wrist_right_in = R_UHE
hand_right = mid(R_HM2, R_HM5)
# Legs: the greater trochanter, both femoral epicondyles, the tibial tuberosity, both malleoli,
# the calcaneus and the second metatarsal head.
hip_left = L_FTC
knee_left = L_FLE
knee_left_out = L_FLE
knee_left_in = L_FME
shin_left = L_TTC
ankle_left = L_FAL
ankle_left_out = L_FAL
ankle_left_in = L_TAM
heel_left = L_FCC
foot_left = L_FM2
hip_right = R_FTC
knee_right = R_FLE
knee_right_out = R_FLE
knee_right_in = R_FME
shin_right = R_TTC
ankle_right = R_FAL
ankle_right_out = R_FAL
ankle_right_in = R_TAM
heel_right = R_FCC
foot_right = R_FM2
)";

constexpr std::array<BuiltInMappingText, 5> kBuiltIns = {{
    {"kinovo", kKinovoMapping},
    {"plug-in-gait", kPlugInGaitMapping},
    {"plug-in-gait-markers", kPlugInGaitMarkersMapping},
    {"full-body-41", kFullBody41Mapping},
    {"isb-full-body", kIsbFullBodyMapping},
}};

}  // namespace

std::span<const BuiltInMappingText> BuiltInMappingTexts() {
    return kBuiltIns;
}

std::vector<MarkerMapping> BuiltInMarkerMappings() {
    std::vector<MarkerMapping> mappings;
    for (const BuiltInMappingText& builtIn : kBuiltIns) {
        // The texts are tested to read; one that did not would be left out rather than crash.
        if (Result<MarkerMapping> mapping =
                ParseMarkerMapping(builtIn.text, std::string(builtIn.name))) {
            mappings.push_back(std::move(mapping).Value());
        }
    }
    return mappings;
}

Result<MarkerMapping> FindBuiltInMarkerMapping(std::string_view name) {
    std::string names;
    for (const BuiltInMappingText& builtIn : kBuiltIns) {
        if (builtIn.name == name) {
            return ParseMarkerMapping(builtIn.text, std::string(builtIn.name));
        }
        names += names.empty() ? "" : ", ";
        names += builtIn.name;
    }
    return Status::Failure(MessageId::mappingNoBuiltIn, name, names);
}

}  // namespace kinovo
