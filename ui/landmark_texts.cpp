#include "ui/landmark_texts.h"

#include <QCoreApplication>

namespace kinovo {

namespace {

using landmarks::BodyPart;
using landmarks::Side;

// Every landmark's description, filed under its id; the English is the core's description word
// for word (a test holds them to each other), so a change of wording there needs the same change
// here, and the translator's.
const LandmarkDescription kDescriptions[] = {
    {"asis", QT_TRANSLATE_NOOP3("kinovo::Landmark", "anterior superior iliac spine", "asis")},
    {"psis", QT_TRANSLATE_NOOP3("kinovo::Landmark", "posterior superior iliac spine", "psis")},
    {"sacrum", QT_TRANSLATE_NOOP3("kinovo::Landmark", "sacrum, midway between the PSIS", "sacrum")},
    {"iliac_crest",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "top of the iliac crest", "iliac_crest")},
    {"ischial_tuberosity",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "ischial tuberosity", "ischial_tuberosity")},
    {"pelvis_front",
     QT_TRANSLATE_NOOP3("kinovo::Landmark",
                        "front of the pelvis midway between the anterior spines", "pelvis_front")},
    {"sacral_wand",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "marker on a wand over the sacrum", "sacral_wand")},
    {"pelvis_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "numbered marker on the pelvis", "pelvis_marker")},
    {"pelvis_centre",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "centre of the pelvis, above the hip joint centres",
                        "pelvis_centre")},
    {"hips_midpoint",
     QT_TRANSLATE_NOOP3("kinovo::Landmark",
                        "midpoint of the hip joint centres (a pelvis segment origin)",
                        "hips_midpoint")},
    {"c7",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "spinous process of the 7th cervical vertebra", "c7")},
    {"t2",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "spinous process of the 2nd thoracic vertebra", "t2")},
    {"t4",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "spinous process of the 4th thoracic vertebra", "t4")},
    {"t8",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "spinous process of the 8th thoracic vertebra", "t8")},
    {"t10", QT_TRANSLATE_NOOP3("kinovo::Landmark", "spinous process of the 10th thoracic vertebra",
                               "t10")},
    {"t12", QT_TRANSLATE_NOOP3("kinovo::Landmark", "spinous process of the 12th thoracic vertebra",
                               "t12")},
    {"l3",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "spinous process of the 3rd lumbar vertebra", "l3")},
    {"l5",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "spinous process of the 5th lumbar vertebra", "l5")},
    {"sternal_notch",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "jugular notch, where the clavicles meet the sternum",
                        "sternal_notch")},
    {"sternum", QT_TRANSLATE_NOOP3("kinovo::Landmark", "body of the sternum", "sternum")},
    {"xiphoid",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "xiphoid process, the sternum's lower end", "xiphoid")},
    {"scapula",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "marker anywhere on the scapula", "scapula")},
    {"scapula_inferior_angle",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "inferior angle of the scapula",
                        "scapula_inferior_angle")},
    {"scapula_spine_root",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "root of the spine of the scapula",
                        "scapula_spine_root")},
    {"acromial_angle",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "acromial angle of the scapula", "acromial_angle")},
    {"back_side",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "back, below the shoulder blade", "back_side")},
    {"thorax_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "numbered marker on the thorax", "thorax_marker")},
    {"neck_side", QT_TRANSLATE_NOOP3("kinovo::Landmark", "side of the neck", "neck_side")},
    {"neck_base",
     QT_TRANSLATE_NOOP3("kinovo::Landmark",
                        "base of the neck, between C7 and the jugular notch (a neck joint)",
                        "neck_base")},
    {"collar",
     QT_TRANSLATE_NOOP3(
         "kinovo::Landmark",
         "inner end of the shoulder girdle at the base of the neck, one point per side", "collar")},
    {"thorax_centre",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "a point inside the lower thorax", "thorax_centre")},
    {"spine_low", QT_TRANSLATE_NOOP3("kinovo::Landmark", "lower spine joint", "spine_low")},
    {"spine_middle", QT_TRANSLATE_NOOP3("kinovo::Landmark", "middle spine joint", "spine_middle")},
    {"spine_upper",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "upper spine joint (chest)", "spine_upper")},
    {"lumbar_low",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "lower lumbar spine segment origin", "lumbar_low")},
    {"lumbar_upper",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "upper lumbar spine segment origin", "lumbar_upper")},
    {"thoracic_low",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "lower thoracic spine segment origin", "thoracic_low")},
    {"thoracic_upper", QT_TRANSLATE_NOOP3("kinovo::Landmark", "upper thoracic spine segment origin",
                                          "thoracic_upper")},
    {"head_top", QT_TRANSLATE_NOOP3("kinovo::Landmark", "top of the head (vertex)", "head_top")},
    {"forehead", QT_TRANSLATE_NOOP3("kinovo::Landmark", "middle of the forehead", "forehead")},
    {"back_of_head", QT_TRANSLATE_NOOP3("kinovo::Landmark", "back of the head", "back_of_head")},
    {"chin", QT_TRANSLATE_NOOP3("kinovo::Landmark", "chin", "chin")},
    {"temple", QT_TRANSLATE_NOOP3("kinovo::Landmark", "temple", "temple")},
    {"ear", QT_TRANSLATE_NOOP3("kinovo::Landmark", "ear", "ear")},
    {"front_head",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "front of a head band, over the temple", "front_head")},
    {"back_head", QT_TRANSLATE_NOOP3("kinovo::Landmark", "back of a head band", "back_head")},
    {"head_side",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "one side of the head above the ear", "head_side")},
    {"head_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "numbered marker on the head", "head_marker")},
    {"head_centre",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "centre of the head (a head segment origin)",
                        "head_centre")},
    {"head_joint",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "head joint at the top of the neck", "head_joint")},
    {"acromion", QT_TRANSLATE_NOOP3("kinovo::Landmark", "acromion, at the acromioclavicular joint",
                                    "acromion")},
    {"anterior_deltoid",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "front of the deltoid", "anterior_deltoid")},
    {"posterior_deltoid",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "back of the deltoid", "posterior_deltoid")},
    {"shoulder_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "numbered marker on the shoulder", "shoulder_marker")},
    {"clavicle_joint",
     QT_TRANSLATE_NOOP3("kinovo::Landmark",
                        "inner joint of the clavicle (a shoulder girdle segment origin)",
                        "clavicle_joint")},
    {"shoulder_centre",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "shoulder (glenohumeral) joint centre",
                        "shoulder_centre")},
    {"upper_arm_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "marker on the upper arm", "upper_arm_marker")},
    {"upper_arm_cluster",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "numbered marker of an upper arm cluster",
                        "upper_arm_cluster")},
    {"lateral_humeral_epicondyle",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "lateral epicondyle of the humerus",
                        "lateral_humeral_epicondyle")},
    {"medial_humeral_epicondyle",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "medial epicondyle of the humerus",
                        "medial_humeral_epicondyle")},
    {"olecranon", QT_TRANSLATE_NOOP3("kinovo::Landmark", "olecranon", "olecranon")},
    {"elbow_centre", QT_TRANSLATE_NOOP3("kinovo::Landmark", "elbow joint centre", "elbow_centre")},
    {"humerus_lateral_axis",
     QT_TRANSLATE_NOOP3("kinovo::Landmark",
                        "point on the humerus's lateral axis written by Plug-in Gait (HUL)",
                        "humerus_lateral_axis")},
    {"forearm_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "marker on the forearm", "forearm_marker")},
    {"radial_styloid",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "styloid process of the radius", "radial_styloid")},
    {"ulnar_styloid",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "styloid process of the ulna", "ulnar_styloid")},
    {"ulnar_head", QT_TRANSLATE_NOOP3("kinovo::Landmark", "head of the ulna", "ulnar_head")},
    {"wrist_bar_radial",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "thumb side of a wrist bar", "wrist_bar_radial")},
    {"wrist_bar_ulnar", QT_TRANSLATE_NOOP3("kinovo::Landmark", "little-finger side of a wrist bar",
                                           "wrist_bar_ulnar")},
    {"wrist_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "one marker on the back of the wrist", "wrist_marker")},
    {"wrist_centre", QT_TRANSLATE_NOOP3("kinovo::Landmark", "wrist joint centre", "wrist_centre")},
    {"hand_dorsum",
     QT_TRANSLATE_NOOP3("kinovo::Landmark",
                        "back of the hand by the middle knuckle (third metacarpal head)",
                        "hand_dorsum")},
    {"mc2_head",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "head of the second metacarpal", "mc2_head")},
    {"mc5_head",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "head of the fifth metacarpal", "mc5_head")},
    {"hand_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "numbered marker on the hand", "hand_marker")},
    {"finger_joint", QT_TRANSLATE_NOOP3("kinovo::Landmark",
                                        "finger joint (a finger segment origin)", "finger_joint")},
    {"finger_tip", QT_TRANSLATE_NOOP3("kinovo::Landmark", "end of the fingers", "finger_tip")},
    {"hip_centre", QT_TRANSLATE_NOOP3("kinovo::Landmark", "hip joint centre", "hip_centre")},
    {"greater_trochanter",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "greater trochanter", "greater_trochanter")},
    {"thigh_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "marker on the thigh, on the skin or a wand",
                        "thigh_marker")},
    {"thigh_wand_front",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "front marker of a thigh wand", "thigh_wand_front")},
    {"thigh_wand_back",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "back marker of a thigh wand", "thigh_wand_back")},
    {"thigh_upper", QT_TRANSLATE_NOOP3("kinovo::Landmark", "upper thigh marker", "thigh_upper")},
    {"thigh_front", QT_TRANSLATE_NOOP3("kinovo::Landmark", "front thigh marker", "thigh_front")},
    {"thigh_rear", QT_TRANSLATE_NOOP3("kinovo::Landmark", "rear thigh marker", "thigh_rear")},
    {"thigh_cluster",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "numbered marker of a thigh cluster", "thigh_cluster")},
    {"lateral_femoral_epicondyle",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "lateral epicondyle of the femur",
                        "lateral_femoral_epicondyle")},
    {"medial_femoral_epicondyle",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "medial epicondyle of the femur",
                        "medial_femoral_epicondyle")},
    {"knee_cap", QT_TRANSLATE_NOOP3("kinovo::Landmark", "patella", "knee_cap")},
    {"knee_wand",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "marker on a wand at the knee", "knee_wand")},
    {"knee_alignment",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "marker of a knee alignment device (axis or arm)",
                        "knee_alignment")},
    {"knee_centre", QT_TRANSLATE_NOOP3("kinovo::Landmark", "knee joint centre", "knee_centre")},
    {"tibial_tuberosity",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "tibial tuberosity", "tibial_tuberosity")},
    {"fibular_head", QT_TRANSLATE_NOOP3("kinovo::Landmark", "head of the fibula", "fibular_head")},
    {"shank_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "marker on the shank, on the skin or a wand",
                        "shank_marker")},
    {"shank_wand_front",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "front marker of a shank wand", "shank_wand_front")},
    {"shank_wand_back",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "back marker of a shank wand", "shank_wand_back")},
    {"shank_upper", QT_TRANSLATE_NOOP3("kinovo::Landmark", "upper shank marker", "shank_upper")},
    {"shank_front", QT_TRANSLATE_NOOP3("kinovo::Landmark", "front shank marker", "shank_front")},
    {"shank_rear", QT_TRANSLATE_NOOP3("kinovo::Landmark", "rear shank marker", "shank_rear")},
    {"shank_cluster",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "numbered marker of a shank cluster", "shank_cluster")},
    {"lateral_malleolus",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "lateral malleolus", "lateral_malleolus")},
    {"medial_malleolus",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "medial malleolus", "medial_malleolus")},
    {"ankle_centre", QT_TRANSLATE_NOOP3("kinovo::Landmark", "ankle joint centre", "ankle_centre")},
    {"calcaneus",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "back of the heel (calcaneus)", "calcaneus")},
    {"heel_bottom", QT_TRANSLATE_NOOP3("kinovo::Landmark", "bottom of the heel", "heel_bottom")},
    {"mt1_head",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "head of the first metatarsal", "mt1_head")},
    {"mt2_head",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "head of the second metatarsal", "mt2_head")},
    {"mt5_head",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "head of the fifth metatarsal", "mt5_head")},
    {"midfoot_top", QT_TRANSLATE_NOOP3("kinovo::Landmark", "top of the midfoot", "midfoot_top")},
    {"midfoot_lateral",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "lateral side of the midfoot", "midfoot_lateral")},
    {"toe", QT_TRANSLATE_NOOP3("kinovo::Landmark", "toe marker over the forefoot", "toe")},
    {"toe_tip", QT_TRANSLATE_NOOP3("kinovo::Landmark", "tip of the toes", "toe_tip")},
    {"toe_lateral",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "lateral side of the forefoot", "toe_lateral")},
    {"toe_medial",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "medial side of the forefoot", "toe_medial")},
    {"foot_marker",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "numbered marker on the foot", "foot_marker")},
    {"toe_joint",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "toe joint (a toe segment origin)", "toe_joint")},
    {"stick_grip",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "grip end of a racket or club", "stick_grip")},
    {"stick_tip",
     QT_TRANSLATE_NOOP3("kinovo::Landmark", "far end of a racket or club", "stick_tip")},
};

// A text of this file in the interface language; each source is marked where it is written.
QString Translated(const char* source) {
    return QCoreApplication::translate(kLandmarkContext, source);
}

QString Capitalised(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

}  // namespace

std::span<const LandmarkDescription> LandmarkDescriptions() {
    return kDescriptions;
}

QString LandmarkDescriptionText(std::size_t landmark) {
    const std::span<const landmarks::Landmark> all = landmarks::Landmarks();
    if (landmark >= all.size()) {
        return {};
    }
    for (const LandmarkDescription& entry : kDescriptions) {
        if (entry.id == all[landmark].id) {
            return QCoreApplication::translate(kLandmarkContext, entry.text.source, entry.text.key);
        }
    }
    // A landmark added to the core before its translation: its English, as the core has it.
    return QString::fromUtf8(all[landmark].description.data(),
                             static_cast<qsizetype>(all[landmark].description.size()));
}

QString SideText(Side side) {
    switch (side) {
        case Side::left:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "left"));
        case Side::right:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "right"));
        case Side::none:
            break;
    }
    return {};
}

QString LandmarkText(const landmarks::LandmarkRef& ref) {
    const QString description = Capitalised(LandmarkDescriptionText(ref.landmark));
    if (ref.side == Side::none && ref.number == 0) {
        return description;
    }
    if (ref.number == 0) {
        return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "%1 (%2)"))
            .arg(description, SideText(ref.side));
    }
    if (ref.side == Side::none) {
        return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "%1 (no. %2)"))
            .arg(description)
            .arg(ref.number);
    }
    return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "%1 (%2, no. %3)"))
        .arg(description, SideText(ref.side))
        .arg(ref.number);
}

QString BodyPartText(std::optional<BodyPart> part) {
    if (!part) {
        return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Equipment"));
    }
    switch (*part) {
        case BodyPart::pelvis:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Pelvis"));
        case BodyPart::trunk:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Trunk"));
        case BodyPart::head:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Head"));
        case BodyPart::leftArm:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Left arm"));
        case BodyPart::rightArm:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Right arm"));
        case BodyPart::leftHand:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Left hand"));
        case BodyPart::rightHand:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Right hand"));
        case BodyPart::leftLeg:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Left leg"));
        case BodyPart::rightLeg:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Right leg"));
        case BodyPart::leftFoot:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Left foot"));
        case BodyPart::rightFoot:
            return Translated(QT_TRANSLATE_NOOP("kinovo::Landmark", "Right foot"));
    }
    return {};
}

}  // namespace kinovo
