#include "core/landmarks/landmark_names.h"

#include <array>

namespace kinovo::landmarks {

namespace {

// Kinovo's own marker names (README, "Reconstruction methods"): the shipped takes' computed centres
// under the plain joint names, the physical markers as _in / _out, waist_*, chest_*, neck_*.
constexpr std::string_view kKinovoNames = R"(
pelvis_centre = root
hip_centre = hip_{s}
iliac_crest = waist_side_{s}
pelvis_front = waist_center
psis = waist_back_{s}
neck_base = neck
c7 = neck_back
neck_side = neck_{s}
collar = collar_{s}
thorax_centre = chest
sternum = chest_front
t10 = chest_back
head_centre = head
temple = head_{s}
shoulder_centre = shoulder_{s}
anterior_deltoid = shoulder_{s}_in
posterior_deltoid = shoulder_{s}_out
elbow_centre = elbow_{s}
lateral_humeral_epicondyle = elbow_{s}_out
medial_humeral_epicondyle = elbow_{s}_in
wrist_centre = wrist_{s}
radial_styloid = wrist_{s}_out
ulnar_styloid = wrist_{s}_in
hand_dorsum = hand_{s}
thigh_marker = thigh_{s}
knee_centre = knee_{s}
lateral_femoral_epicondyle = knee_{s}_out
medial_femoral_epicondyle = knee_{s}_in
ankle_centre = ankle_{s}
lateral_malleolus = ankle_{s}_out
medial_malleolus = ankle_{s}_in
mt2_head = foot_{s}
stick_grip = stick_in
stick_tip = stick_out
)";

// Vicon Plug-in Gait, full body and lower body: the marker placement of Vicon's Plug-in Gait
// reference guide (LASI on the anterior superior iliac spine, CLAV on the jugular notch, STRN on
// the xiphoid process, LFIN proximal to the middle knuckle, LTOE on the second metatarsal head,
// LWRA / LWRB on the thumb and little-finger sides of a wrist bar) and the model's bone outputs
// that are joint centres (its list of Plug-in Gait bones: femur, tibia, humerus, radius and
// clavicle origins, the femur's proximal point, the head origin), with the knee alignment device.
constexpr std::string_view kPlugInGaitNames = R"(
asis = {s}ASI
psis = {s}PSI
sacrum = SACR
hips_midpoint = PELO
c7 = C7
t10 = T10
sternal_notch = CLAV
xiphoid = STRN
scapula = {s}BAK
front_head = {s}FHD
back_head = {s}BHD
head_centre = HEDO
acromion = {s}SHO
shoulder_centre = {s}CLO
upper_arm_marker = {s}UPA
lateral_humeral_epicondyle = {s}ELB
elbow_centre = {s}HUO
humerus_lateral_axis = {s}HUL
forearm_marker = {s}FRM, {s}FRA
wrist_bar_radial = {s}WRA
wrist_bar_ulnar = {s}WRB
wrist_centre = {s}RAO
hand_dorsum = {s}FIN
hip_centre = {s}FEP
thigh_marker = {s}THI
lateral_femoral_epicondyle = {s}KNE
knee_alignment = {s}KAX, {s}KD{n}
knee_centre = {s}FEO
shank_marker = {s}TIB
lateral_malleolus = {s}ANK
ankle_centre = {s}TIO
calcaneus = {s}HEE
mt2_head = {s}TOE
)";

// The Conventional Gait Model 2.x (CGM 2.1 to 2.5) adds medial markers and forefoot markers to
// Plug-in Gait's: the medial knee (KNM) and malleolus (MED), and the first, second and fifth
// metatarsal heads (FMH, SMH, VMH).
constexpr std::string_view kCgm2Names = R"(
medial_femoral_epicondyle = {s}KNM
medial_malleolus = {s}MED
mt1_head = {s}FMH
mt2_head = {s}SMH
mt5_head = {s}VMH
)";

// Vicon's common 39 to 41-marker full-body set, as the HDM05 database records it: Plug-in Gait's
// head, trunk and limb names with front and back waist markers over the anterior and posterior
// spines (LFWT, LBWT), an upper arm, forearm and shin marker, the fifth metatarsal and a marker on
// the right scapula (RBAC).
constexpr std::string_view kViconFullBodyNames = R"(
asis = {s}FWT
psis = {s}BWT
c7 = C7
t10 = T10
sternal_notch = CLAV
xiphoid = STRN
scapula = {s}BAC
front_head = {s}FHD
back_head = {s}BHD
acromion = {s}SHO
upper_arm_marker = {s}UPA
lateral_humeral_epicondyle = {s}ELB
forearm_marker = {s}FRM
wrist_bar_radial = {s}WRA
wrist_bar_ulnar = {s}WRB
hand_dorsum = {s}FIN
thigh_marker = {s}THI
lateral_femoral_epicondyle = {s}KNE
shank_marker = {s}SHN
lateral_malleolus = {s}ANK
calcaneus = {s}HEE
mt2_head = {s}TOE
mt5_head = {s}MT5
)";

// The Helen Hayes (Kadaba) marker set, as Vicon Clinical Manager and Motion Analysis name it: the
// sacral marker (SACR, or VSAC / V.Sacral in Motion Analysis' templates), thigh and shank markers
// (THI; TIB, or SHA / Shank), the lateral knee and ankle, heel and toe; with arms the shoulder,
// elbow and a wrist marker (SHO, ELB, WRI). Motion Analysis also writes them "R.Knee", "R.Ankle".
constexpr std::string_view kHelenHayesNames = R"(
asis = {s}ASI, {s}.ASIS
sacrum = SACR, VSAC, V.Sacral
thigh_marker = {s}THI, {s}.Thigh
lateral_femoral_epicondyle = {s}KNE, {s}.Knee
shank_marker = {s}TIB, {s}SHA, {s}.Shank
lateral_malleolus = {s}ANK, {s}.Ankle
calcaneus = {s}HEE, {s}.Heel
mt2_head = {s}TOE, {s}.Toe
acromion = {s}SHO, {s}.Shoulder
lateral_humeral_epicondyle = {s}ELB, {s}.Elbow
wrist_marker = {s}WRI, {s}.Wrist
)";

// The ISB's recommendations and the CAMARC-style abbreviations of Van Sint Jan's atlas of skeletal
// landmark definitions (IAS, IPS, FTC, FLE, FME, FAX, TTC, FAL, TAM, FCC, FM1, FM2, FM5, CV7, TV10,
// SJN, SXS, SAE, HLE, HME, RSP, USP, UHE, HM2, HM5, ...), with the shorter ISB names (IJ, PX, GT,
// LE, ME, TT, HF, LM, MM, CA, EL, EM, RS, US, AC, AA, TS, AI) that marker-set descriptions give
// beside them, e.g. OptiTrack's Biomech set.
constexpr std::string_view kIsbNames = R"(
asis = {s}IAS, {s}ASIS
psis = {s}IPS, {s}PSIS
greater_trochanter = {s}FTC, {s}GT
lateral_femoral_epicondyle = {s}FLE, {s}LE
medial_femoral_epicondyle = {s}FME, {s}ME
fibular_head = {s}FAX, {s}HF
tibial_tuberosity = {s}TTC, {s}TT
lateral_malleolus = {s}FAL, {s}LM
medial_malleolus = {s}TAM, {s}MM
calcaneus = {s}FCC, {s}CA
mt1_head = {s}FM1
mt2_head = {s}FM2
mt5_head = {s}FM5
thigh_marker = {s}TH
c7 = CV7, C7
t2 = TV2, T2
t8 = TV8, T8
t10 = TV10
sternal_notch = SJN, IJ
xiphoid = SXS, PX
scapula_inferior_angle = {s}SIA, {s}AI
scapula_spine_root = {s}SRS, {s}TS
acromial_angle = {s}SAA, {s}AA
acromion = {s}SAE, {s}CAJ, {s}AC
front_head = {s}AH
back_head = {s}PH
upper_arm_marker = {s}UA
lateral_humeral_epicondyle = {s}HLE, {s}EL
medial_humeral_epicondyle = {s}HME, {s}EM
olecranon = {s}UOA
radial_styloid = {s}RSP, {s}RS
ulnar_styloid = {s}USP, {s}US
ulnar_head = {s}UHE
mc2_head = {s}HM2
mc5_head = {s}HM5
)";

// OpenSim's example marker sets: the gait models' and Leg39's dotted names (R.ASIS, V.Sacral,
// R.Thigh.Upper, R.Knee.Lat, R.Shank.Front, R.Heel, R.Toe.Tip, R.Acromium, R.Bicep, R.Wrist.Med,
// R.Temple, Top.Head) and the full-body gait model's clusters (RTH1-3, RTB1-3, RUA1-3) with its
// anatomical markers (RACR, RLEL / RMEL, RFAradius / RFAulna, RCAL, RMT5).
constexpr std::string_view kOpenSimNames = R"(
asis = {s}.ASIS, {s}ASI
psis = {s}.PSIS, {s}PSI
sacrum = V.Sacral
thigh_upper = {s}.Thigh.Upper
thigh_front = {s}.Thigh.Front
thigh_rear = {s}.Thigh.Rear
thigh_cluster = {s}TH{n}
lateral_femoral_epicondyle = {s}.Knee.Lat, {s}.Knee, {s}KNE
medial_femoral_epicondyle = {s}.Knee.Med, {s}MKNE
shank_upper = {s}.Shank.Upper
shank_front = {s}.Shank.Front
shank_rear = {s}.Shank.Rear
shank_cluster = {s}TB{n}
lateral_malleolus = {s}.Ankle.Lat, {s}.Ankle, {s}ANK
medial_malleolus = {s}.Ankle.Med, {s}MANK
calcaneus = {s}.Heel, {s}CAL
midfoot_top = {s}.Midfoot.Sup
midfoot_lateral = {s}.Midfoot.Lat
toe_tip = {s}.Toe.Tip
toe_lateral = {s}.Toe.Lat
toe_medial = {s}.Toe.Med
mt2_head = {s}TOE
mt5_head = {s}MT5
sternum = Sternum
sternal_notch = CLAV
c7 = C7
acromion = {s}.Acromium, {s}.Acromion, {s}ACR
upper_arm_marker = {s}.Bicep
upper_arm_cluster = {s}UA{n}
lateral_humeral_epicondyle = {s}.Elbow, {s}.Elbow.Lat, {s}LEL
medial_humeral_epicondyle = {s}.Elbow.Med, {s}MEL
forearm_marker = {s}FAsuperior
radial_styloid = {s}.Wrist.Lat, {s}FAradius
ulnar_styloid = {s}.Wrist.Med, {s}FAulna
temple = {s}.Temple
head_top = Top.Head
)";

// The Davis protocol as BTS writes it: lower-case names with the side in front ("r asis"), the
// thigh and shank wands "bar 1" and "bar 2" and the knee wand "knee 1" (technical markers, not
// the epicondyle), the lateral malleolus, heel and fifth metatarsal head, C7 and the shoulders.
constexpr std::string_view kDavisNames = R"(
c7 = c7
acromion = {s} should
sacrum = sacrum
asis = {s} asis
thigh_marker = {s} bar 1
knee_wand = {s} knee 1
shank_marker = {s} bar 2
lateral_malleolus = {s} mall
calcaneus = {s} heel
mt5_head = {s} met
)";

// Codamotion's gait analysis with wands (the Coda user guide's marker names): ASIS, PSIS and a
// sacral wand on each side, front and back femur and tibia wand markers, the lateral knee and
// ankle, heel, toe and the optional hip (trochanter) marker.
constexpr std::string_view kCodamotionNames = R"(
asis = {s}.ASIS
psis = {s}.PSIS
sacral_wand = {s}.Sac.Wand
greater_trochanter = {s}.Hip
thigh_wand_front = {s}.Ant.Fem
thigh_wand_back = {s}.Post.Fem
lateral_femoral_epicondyle = {s}.Knee
shank_wand_front = {s}.Ant.Tib
shank_wand_back = {s}.Post.Tib
lateral_malleolus = {s}.Ankle
calcaneus = {s}.Heel
toe = {s}.Toe
)";

// Qualisys: the animation and sports marker sets of its skeleton solver (HeadTop, HeadFront,
// HeadL / HeadR, Chest, SpineTop, BackL / BackR, WaistLFront / WaistLBack, LShoulderTop,
// LShoulderBack, LArm, LElbowOut / LElbowIn, LWristOut / LWristIn, LHandOut, LThigh, LKneeOut /
// LKneeIn, LShin, LAnkleOut / LAnkleIn, LHeelBack, LForefootIn / LForefootOut, LToeTip) and the
// gait templates' clusters with anatomical markers (R_ASIS, SACRUM, R_THIGH_1-4, R_SHANK_1-4,
// R_HEEL, R_MT_1, R_MT_5).
constexpr std::string_view kQualisysNames = R"(
head_top = HeadTop
forehead = HeadFront
temple = Head{s}
sternum = Chest
c7 = SpineTop
back_side = Back{s}
asis = Waist{s}Front, {s}_ASIS
psis = Waist{s}Back, {s}_PSIS
sacrum = SACRUM
acromion = {s}ShoulderTop
posterior_deltoid = {s}ShoulderBack
upper_arm_marker = {s}Arm
lateral_humeral_epicondyle = {s}ElbowOut
medial_humeral_epicondyle = {s}ElbowIn
radial_styloid = {s}WristOut
ulnar_styloid = {s}WristIn
mc5_head = {s}HandOut
thigh_marker = {s}Thigh
thigh_cluster = {s}_THIGH_{n}
lateral_femoral_epicondyle = {s}KneeOut
medial_femoral_epicondyle = {s}KneeIn
shank_marker = {s}Shin
shank_cluster = {s}_SHANK_{n}
lateral_malleolus = {s}AnkleOut
medial_malleolus = {s}AnkleIn
calcaneus = {s}HeelBack, {s}_HEEL
mt1_head = {s}ForefootIn, {s}_MT_1
mt5_head = {s}ForefootOut, {s}_MT_5
toe_tip = {s}ToeTip
)";

// OptiTrack Motive: the Baseline full-body set's descriptions (HeadTop, HeadFront, HeadSide,
// BackTop on the spine below the neck, Chest on the sternum, BackLeft / BackRight below the
// shoulder blades, WaistLFront on the anterior iliac spine, WaistLBack above the hip behind,
// LShoulderTop, LShoulderBack, LUArmHigh, LElbowOut, LWristOut / LWristIn, LHandOut, LThigh,
// LKneeOut, LShin, LAnkleOut, LToeOut / LToeIn, LHeel) and the older skeleton markers numbered per
// segment under the skeleton's name ("Skeleton_Hip1", "Skeleton_LUArm2"). Its conventional sets
// use Plug-in Gait's names.
constexpr std::string_view kOptiTrackNames = R"(
head_top = HeadTop
forehead = HeadFront
head_side = HeadSide
t2 = BackTop
sternum = Chest
back_side = Back{s}
asis = Waist{s}Front
psis = Waist{s}Back
acromion = {s}ShoulderTop
posterior_deltoid = {s}ShoulderBack
upper_arm_marker = {s}UArmHigh
lateral_humeral_epicondyle = {s}ElbowOut
radial_styloid = {s}WristOut
ulnar_styloid = {s}WristIn
mc5_head = {s}HandOut
thigh_marker = {s}Thigh
lateral_femoral_epicondyle = {s}KneeOut
shank_marker = {s}Shin
lateral_malleolus = {s}AnkleOut
mt5_head = {s}ToeOut
mt1_head = {s}ToeIn
calcaneus = {s}Heel
pelvis_marker = Hip{n}
thorax_marker = Chest{n}
head_marker = Head{n}
shoulder_marker = {s}Shoulder{n}
upper_arm_cluster = {s}UArm{n}
hand_marker = {s}Hand{n}
thigh_cluster = {s}Thigh{n}
shank_cluster = {s}Shin{n}
foot_marker = {s}Foot{n}
)";

// Xsens MVN's anatomical landmark points: "p", then the side spelt out, then the landmark
// (pRightASI, pLeftAcromion, pC7SpinalProcess, pIJ, pPX, pTopOfHead, ...; the "top" of the head
// and of the hand being their far ends, the hand's at the fingertips); and its joint points,
// "j" and the joint between two segments (jL5S1, jL1T12, jT9T8, jT1C7, jC1Head, jRightHip,
// jRightKnee, jRightAnkle, jRightBallFoot, jRightC7Shoulder, jRightShoulder, jRightElbow,
// jRightWrist).
constexpr std::string_view kXsensNames = R"(
hips_midpoint = pHipOrigin
asis = p{s}ASI
iliac_crest = p{s}CSI
ischial_tuberosity = p{s}IschialTub
sacrum = pSacrum
l5 = pL5SpinalProcess
l3 = pL3SpinalProcess
t12 = pT12SpinalProcess
t8 = pT8SpinalProcess
t4 = pT4SpinalProcess
c7 = pC7SpinalProcess
xiphoid = pPX
sternal_notch = pIJ
head_top = pTopOfHead
ear = p{s}Auricularis
back_of_head = pBackOfHead
acromion = p{s}Acromion
lateral_humeral_epicondyle = p{s}ArmLatEpicondyle
medial_humeral_epicondyle = p{s}ArmMedEpicondyle
olecranon = p{s}Olecranon
radial_styloid = p{s}RadialStyloid
ulnar_styloid = p{s}UlnarStyloid
finger_tip = p{s}TopOfHand
greater_trochanter = p{s}GreaterTrochanter
lateral_femoral_epicondyle = p{s}KneeLatEpicondyle
medial_femoral_epicondyle = p{s}KneeMedEpicondyle
knee_cap = p{s}MiddleKneeCap
tibial_tuberosity = p{s}TibialTub
lateral_malleolus = p{s}LatMalleolus
medial_malleolus = p{s}MedMalleolus
calcaneus = p{s}HeelFoot
heel_bottom = p{s}HeelCenter
mt1_head = p{s}FirstMetatarsal
mt5_head = p{s}FifthMetatarsal
toe_tip = p{s}Toe
spine_low = jL5S1
spine_middle = jL1T12
spine_upper = jT9T8
neck_base = jT1C7
head_joint = jC1Head
hip_centre = j{s}Hip
knee_centre = j{s}Knee
ankle_centre = j{s}Ankle
toe_joint = j{s}BallFoot
clavicle_joint = j{s}C7Shoulder
shoulder_centre = j{s}Shoulder
elbow_centre = j{s}Elbow
wrist_centre = j{s}Wrist
)";

// French abbreviations as Biogesta writes them, the side last as G (gauche) or D (droite): the
// anterior and posterior iliac spines (EIAS, EIPS), grand trochanter (GT), cuisse (CSS), condyles
// interne and externe (CDI, CDE), tibia (TB), malleoles (MALI, MALE), talon (TLN), first and fifth
// metatarsals (MT1, MT5); epaule (EPL), coude (CD), poignet (PGT), main (MN), tempe (TMP) and
// menton (MNTN).
constexpr std::string_view kFrenchNames = R"(
asis = EIAS{s}
psis = EIPS{s}
greater_trochanter = GT{s}
thigh_marker = CSS{s}
medial_femoral_epicondyle = CDI{s}
lateral_femoral_epicondyle = CDE{s}
shank_marker = TB{s}
medial_malleolus = MALI{s}
lateral_malleolus = MALE{s}
calcaneus = TLN{s}
mt1_head = MT1{s}
mt5_head = MT5{s}
c7 = C7
acromion = EPL{s}
lateral_humeral_epicondyle = CD{s}
wrist_marker = PGT{s}
hand_dorsum = MN{s}
temple = TMP{s}
chin = MNTN
)";

// ART's human model: every segment's origin, at its proximal joint (the lumbar and thoracic
// spine segments LLSP / ULSP / LTSP / UTSP, NECK, HEAD; per side the shoulder girdle SHO, upper arm
// UAR, lower arm LAR, hand HAN, upper leg ULE, lower leg LLE, foot FOO); the pelvis's origin (PELV)
// lies between its hip joints.
constexpr std::string_view kArtNames = R"(
hips_midpoint = PELV
lumbar_low = LLSP
lumbar_upper = ULSP
thoracic_low = LTSP
thoracic_upper = UTSP
neck_base = NECK
head_joint = HEAD
clavicle_joint = {s}SHO
shoulder_centre = {s}UAR
elbow_centre = {s}LAR
wrist_centre = {s}HAN
hip_centre = {s}ULE
knee_centre = {s}LLE
ankle_centre = {s}FOO
)";

// Motion Workshop's Shadow: joints named after the segment they start (RightThigh at the hip,
// RightLeg at the knee, RightFoot at the ankle, RightArm at the shoulder, RightForearm at the
// elbow, RightHand at the wrist), the spine's joints and the ends of the chains.
constexpr std::string_view kShadowNames = R"(
hips_midpoint = Hips
hip_centre = {s}Thigh
knee_centre = {s}Leg
ankle_centre = {s}Foot
toe_joint = {s}Toe
toe_tip = {s}ToeEnd
calcaneus = {s}Heel
spine_low = SpineLow
spine_middle = SpineMid
spine_upper = Chest
clavicle_joint = {s}Shoulder
shoulder_centre = {s}Arm
elbow_centre = {s}Forearm
wrist_centre = {s}Hand
finger_joint = {s}Finger
finger_tip = {s}FingerEnd
neck_base = Neck
head_joint = Head
head_top = HeadEnd
)";

constexpr std::array kConventions = {
    Convention{"kinovo", "Kinovo", "left", "right", false, false, kKinovoNames},
    Convention{"plug-in-gait", "Vicon Plug-in Gait", "L", "R", false, false, kPlugInGaitNames},
    Convention{"vicon-full-body", "Vicon full body", "L", "R", false, false, kViconFullBodyNames},
    Convention{"cgm2", "Conventional Gait Model 2", "L", "R", false, false, kCgm2Names},
    Convention{"helen-hayes", "Helen Hayes", "L", "R", false, false, kHelenHayesNames},
    Convention{"isb", "ISB landmarks", "L_", "R_", false, false, kIsbNames},
    Convention{"opensim", "OpenSim", "L", "R", false, false, kOpenSimNames},
    Convention{"davis", "Davis protocol (BTS)", "l", "r", false, false, kDavisNames},
    Convention{"codamotion", "Codamotion", "L", "R", false, false, kCodamotionNames},
    Convention{"qualisys", "Qualisys", "L", "R", false, false, kQualisysNames},
    Convention{"optitrack", "OptiTrack Motive", "L", "R", false, true, kOptiTrackNames},
    Convention{"xsens", "Xsens MVN", "Left", "Right", false, false, kXsensNames},
    Convention{"french", "French abbreviations (Biogesta)", "G", "D", true, false, kFrenchNames},
    Convention{"art", "ART human model", "L", "R", false, false, kArtNames},
    Convention{"shadow", "Motion Workshop Shadow", "Left", "Right", false, false, kShadowNames},
};

}  // namespace

std::span<const Convention> Conventions() {
    return kConventions;
}

}  // namespace kinovo::landmarks
