#include "core/landmarks/landmark_table.h"

#include <array>

namespace kinovo::landmarks {

namespace {

using enum LandmarkKind;
using enum Region;

constexpr bool kSided = true;
constexpr bool kMidline = false;

// Grouped by region, proximal to distal. Numbered markers of a cluster or a segment ("R_THIGH_1",
// "Skeleton_Hip3") are one landmark each; their number is kept apart by the recognition.
constexpr std::array kLandmarks = {
    // Pelvis.
    Landmark{"asis", kSided, anatomical, pelvis, "anterior superior iliac spine"},
    Landmark{"psis", kSided, anatomical, pelvis, "posterior superior iliac spine"},
    Landmark{"sacrum", kMidline, anatomical, pelvis, "sacrum, midway between the PSIS"},
    Landmark{"iliac_crest", kSided, anatomical, pelvis, "top of the iliac crest"},
    Landmark{"ischial_tuberosity", kSided, anatomical, pelvis, "ischial tuberosity"},
    Landmark{"pelvis_front", kMidline, technical, pelvis,
             "front of the pelvis midway between the anterior spines"},
    Landmark{"sacral_wand", kSided, technical, pelvis, "marker on a wand over the sacrum"},
    Landmark{"pelvis_marker", kMidline, technical, pelvis, "numbered marker on the pelvis"},
    Landmark{"pelvis_centre", kMidline, computed, pelvis,
             "centre of the pelvis, above the hip joint centres"},
    Landmark{"hips_midpoint", kMidline, computed, pelvis,
             "midpoint of the hip joint centres (a pelvis segment origin)"},
    // Trunk.
    Landmark{"c7", kMidline, anatomical, trunk, "spinous process of the 7th cervical vertebra"},
    Landmark{"t2", kMidline, anatomical, trunk, "spinous process of the 2nd thoracic vertebra"},
    Landmark{"t4", kMidline, anatomical, trunk, "spinous process of the 4th thoracic vertebra"},
    Landmark{"t8", kMidline, anatomical, trunk, "spinous process of the 8th thoracic vertebra"},
    Landmark{"t10", kMidline, anatomical, trunk, "spinous process of the 10th thoracic vertebra"},
    Landmark{"t12", kMidline, anatomical, trunk, "spinous process of the 12th thoracic vertebra"},
    Landmark{"l3", kMidline, anatomical, trunk, "spinous process of the 3rd lumbar vertebra"},
    Landmark{"l5", kMidline, anatomical, trunk, "spinous process of the 5th lumbar vertebra"},
    Landmark{"sternal_notch", kMidline, anatomical, trunk,
             "jugular notch, where the clavicles meet the sternum"},
    Landmark{"sternum", kMidline, anatomical, trunk, "body of the sternum"},
    Landmark{"xiphoid", kMidline, anatomical, trunk, "xiphoid process, the sternum's lower end"},
    Landmark{"scapula", kSided, technical, trunk, "marker anywhere on the scapula"},
    Landmark{"scapula_inferior_angle", kSided, anatomical, trunk, "inferior angle of the scapula"},
    Landmark{"scapula_spine_root", kSided, anatomical, trunk, "root of the spine of the scapula"},
    Landmark{"acromial_angle", kSided, anatomical, trunk, "acromial angle of the scapula"},
    Landmark{"back_side", kSided, technical, trunk, "back, below the shoulder blade"},
    Landmark{"thorax_marker", kMidline, technical, trunk, "numbered marker on the thorax"},
    Landmark{"neck_side", kSided, technical, trunk, "side of the neck"},
    Landmark{"neck_base", kMidline, computed, trunk,
             "base of the neck, between C7 and the jugular notch (a neck joint)"},
    Landmark{"collar", kSided, computed, trunk,
             "inner end of the shoulder girdle at the base of the neck, one point per side"},
    Landmark{"thorax_centre", kMidline, computed, trunk, "a point inside the lower thorax"},
    Landmark{"spine_low", kMidline, computed, trunk, "lower spine joint"},
    Landmark{"spine_middle", kMidline, computed, trunk, "middle spine joint"},
    Landmark{"spine_upper", kMidline, computed, trunk, "upper spine joint (chest)"},
    Landmark{"lumbar_low", kMidline, computed, trunk, "lower lumbar spine segment origin"},
    Landmark{"lumbar_upper", kMidline, computed, trunk, "upper lumbar spine segment origin"},
    Landmark{"thoracic_low", kMidline, computed, trunk, "lower thoracic spine segment origin"},
    Landmark{"thoracic_upper", kMidline, computed, trunk, "upper thoracic spine segment origin"},
    // Head.
    Landmark{"head_top", kMidline, anatomical, head, "top of the head (vertex)"},
    Landmark{"forehead", kMidline, anatomical, head, "middle of the forehead"},
    Landmark{"back_of_head", kMidline, anatomical, head, "back of the head"},
    Landmark{"chin", kMidline, anatomical, head, "chin"},
    Landmark{"temple", kSided, anatomical, head, "temple"},
    Landmark{"ear", kSided, anatomical, head, "ear"},
    Landmark{"front_head", kSided, technical, head, "front of a head band, over the temple"},
    Landmark{"back_head", kSided, technical, head, "back of a head band"},
    Landmark{"head_side", kMidline, technical, head, "one side of the head above the ear"},
    Landmark{"head_marker", kMidline, technical, head, "numbered marker on the head"},
    Landmark{"head_centre", kMidline, computed, head, "centre of the head (a head segment origin)"},
    Landmark{"head_joint", kMidline, computed, head, "head joint at the top of the neck"},
    // Arms.
    Landmark{"acromion", kSided, anatomical, arm, "acromion, at the acromioclavicular joint"},
    Landmark{"anterior_deltoid", kSided, technical, arm, "front of the deltoid"},
    Landmark{"posterior_deltoid", kSided, technical, arm, "back of the deltoid"},
    Landmark{"shoulder_marker", kSided, technical, arm, "numbered marker on the shoulder"},
    Landmark{"clavicle_joint", kSided, computed, arm,
             "inner joint of the clavicle (a shoulder girdle segment origin)"},
    Landmark{"shoulder_centre", kSided, computed, arm, "shoulder (glenohumeral) joint centre"},
    Landmark{"upper_arm_marker", kSided, technical, arm, "marker on the upper arm"},
    Landmark{"upper_arm_cluster", kSided, technical, arm,
             "numbered marker of an upper arm cluster"},
    Landmark{"lateral_humeral_epicondyle", kSided, anatomical, arm,
             "lateral epicondyle of the humerus"},
    Landmark{"medial_humeral_epicondyle", kSided, anatomical, arm,
             "medial epicondyle of the humerus"},
    Landmark{"olecranon", kSided, anatomical, arm, "olecranon"},
    Landmark{"elbow_centre", kSided, computed, arm, "elbow joint centre"},
    Landmark{"humerus_lateral_axis", kSided, computed, arm,
             "point on the humerus's lateral axis written by Plug-in Gait (HUL)"},
    Landmark{"forearm_marker", kSided, technical, arm, "marker on the forearm"},
    Landmark{"radial_styloid", kSided, anatomical, arm, "styloid process of the radius"},
    Landmark{"ulnar_styloid", kSided, anatomical, arm, "styloid process of the ulna"},
    Landmark{"ulnar_head", kSided, anatomical, arm, "head of the ulna"},
    Landmark{"wrist_bar_radial", kSided, technical, arm, "thumb side of a wrist bar"},
    Landmark{"wrist_bar_ulnar", kSided, technical, arm, "little-finger side of a wrist bar"},
    Landmark{"wrist_marker", kSided, technical, arm, "one marker on the back of the wrist"},
    Landmark{"wrist_centre", kSided, computed, arm, "wrist joint centre"},
    // Hands.
    Landmark{"hand_dorsum", kSided, anatomical, hand,
             "back of the hand by the middle knuckle (third metacarpal head)"},
    Landmark{"mc2_head", kSided, anatomical, hand, "head of the second metacarpal"},
    Landmark{"mc5_head", kSided, anatomical, hand, "head of the fifth metacarpal"},
    Landmark{"hand_marker", kSided, technical, hand, "numbered marker on the hand"},
    Landmark{"finger_joint", kSided, computed, hand, "finger joint (a finger segment origin)"},
    Landmark{"finger_tip", kSided, computed, hand, "end of the fingers"},
    // Legs.
    Landmark{"hip_centre", kSided, computed, leg, "hip joint centre"},
    Landmark{"greater_trochanter", kSided, anatomical, leg, "greater trochanter"},
    Landmark{"thigh_marker", kSided, technical, leg, "marker on the thigh, on the skin or a wand"},
    Landmark{"thigh_wand_front", kSided, technical, leg, "front marker of a thigh wand"},
    Landmark{"thigh_wand_back", kSided, technical, leg, "back marker of a thigh wand"},
    Landmark{"thigh_upper", kSided, technical, leg, "upper thigh marker"},
    Landmark{"thigh_front", kSided, technical, leg, "front thigh marker"},
    Landmark{"thigh_rear", kSided, technical, leg, "rear thigh marker"},
    Landmark{"thigh_cluster", kSided, technical, leg, "numbered marker of a thigh cluster"},
    Landmark{"lateral_femoral_epicondyle", kSided, anatomical, leg,
             "lateral epicondyle of the femur"},
    Landmark{"medial_femoral_epicondyle", kSided, anatomical, leg,
             "medial epicondyle of the femur"},
    Landmark{"knee_cap", kSided, anatomical, leg, "patella"},
    Landmark{"knee_wand", kSided, technical, leg, "marker on a wand at the knee"},
    Landmark{"knee_alignment", kSided, technical, leg,
             "marker of a knee alignment device (axis or arm)"},
    Landmark{"knee_centre", kSided, computed, leg, "knee joint centre"},
    Landmark{"tibial_tuberosity", kSided, anatomical, leg, "tibial tuberosity"},
    Landmark{"fibular_head", kSided, anatomical, leg, "head of the fibula"},
    Landmark{"shank_marker", kSided, technical, leg, "marker on the shank, on the skin or a wand"},
    Landmark{"shank_wand_front", kSided, technical, leg, "front marker of a shank wand"},
    Landmark{"shank_wand_back", kSided, technical, leg, "back marker of a shank wand"},
    Landmark{"shank_upper", kSided, technical, leg, "upper shank marker"},
    Landmark{"shank_front", kSided, technical, leg, "front shank marker"},
    Landmark{"shank_rear", kSided, technical, leg, "rear shank marker"},
    Landmark{"shank_cluster", kSided, technical, leg, "numbered marker of a shank cluster"},
    Landmark{"lateral_malleolus", kSided, anatomical, leg, "lateral malleolus"},
    Landmark{"medial_malleolus", kSided, anatomical, leg, "medial malleolus"},
    Landmark{"ankle_centre", kSided, computed, leg, "ankle joint centre"},
    // Feet.
    Landmark{"calcaneus", kSided, anatomical, foot, "back of the heel (calcaneus)"},
    Landmark{"heel_bottom", kSided, anatomical, foot, "bottom of the heel"},
    Landmark{"mt1_head", kSided, anatomical, foot, "head of the first metatarsal"},
    Landmark{"mt2_head", kSided, anatomical, foot, "head of the second metatarsal"},
    Landmark{"mt5_head", kSided, anatomical, foot, "head of the fifth metatarsal"},
    Landmark{"midfoot_top", kSided, technical, foot, "top of the midfoot"},
    Landmark{"midfoot_lateral", kSided, technical, foot, "lateral side of the midfoot"},
    Landmark{"toe", kSided, technical, foot, "toe marker over the forefoot"},
    Landmark{"toe_tip", kSided, anatomical, foot, "tip of the toes"},
    Landmark{"toe_lateral", kSided, technical, foot, "lateral side of the forefoot"},
    Landmark{"toe_medial", kSided, technical, foot, "medial side of the forefoot"},
    Landmark{"foot_marker", kSided, technical, foot, "numbered marker on the foot"},
    Landmark{"toe_joint", kSided, computed, foot, "toe joint (a toe segment origin)"},
    // Equipment.
    Landmark{"stick_grip", kMidline, object, equipment, "grip end of a racket or club"},
    Landmark{"stick_tip", kMidline, object, equipment, "far end of a racket or club"},
};

}  // namespace

std::span<const Landmark> Landmarks() {
    return kLandmarks;
}

std::optional<std::size_t> FindLandmark(std::string_view id) {
    for (std::size_t k = 0; k < kLandmarks.size(); ++k) {
        if (kLandmarks[k].id == id) {
            return k;
        }
    }
    return std::nullopt;
}

std::string_view SideName(Side side) {
    switch (side) {
        case Side::left:
            return "left";
        case Side::right:
            return "right";
        case Side::none:
            break;
    }
    return "";
}

}  // namespace kinovo::landmarks
