// The plug-in-gait mapping end to end, on a recording made the way the model writes its outputs:
// a skeleton is posed frame by frame, and the labels are placed on it as Plug-in Gait places them
// (joint centres as segment origins, the hip centres as the femurs' proximal points, the pelvis
// origin midway between the hip centres, the humerus axis square to the arm's plane, the lateral
// epicondyle marker off that axis, the wrist centre off the wrist bar). Mapped, and solved by the
// classic method, the skeleton must stand where it was posed. A mapping that took the pelvis origin
// for the root, the raw lateral epicondyle or ulnar marker for an inner marker, or an inner marker
// from the wrong side would put joints centimetres off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/capture/capture.h"
#include "core/classic_method.h"
#include "core/figure_builder.h"
#include "core/gap_filling.h"
#include "core/mapping/mapping_choice.h"
#include "core/mapping/role_mapping.h"
#include "core/marker_table.h"
#include "core/math3d.h"
#include "tests/support/capture_markers.h"
#include "tests/support/subject_metrics.h"
#include "tests/support/vector_assertions.h"

namespace kinovo {
namespace {

using testing::Vec3Near;

// Markers are kept as floats of millimetres and the solver runs in single precision: joints come
// back within about 1e-4 cm. A misplaced joint is off by centimetres.
constexpr float kPositionTolerance = 2e-3f;
constexpr float kAxisTolerance = 1e-3f;

constexpr std::size_t kFrames = kMinimumFrames + 4;

// Frame f of a motion that turns and walks the pelvis, bends and twists the spine, turns the head,
// and swings bent limbs; every limb stays within its reach and bent enough to show its plane.
void Pose(CFigure& figure, std::size_t f) {
    const float s = static_cast<float>(f) / static_cast<float>(kFrames);
    auto set = [&figure](std::size_t j, const Matrix4& m) {
        figure.joints[j]->rotation = QuaternionRotationMatrix(m);
    };
    figure.joints[kHips]->translation = {8.0f * s, 94.0f + 2.0f * s, -25.0f * s};
    set(kHips,
        MatrixRotationY(0.7f * s - 0.3f) * MatrixRotationX(0.2f * s) * MatrixRotationZ(-0.1f * s));
    set(kAbdomen,
        MatrixRotationY(0.3f * s) * MatrixRotationX(-0.3f * s) * MatrixRotationZ(0.15f * s));
    set(kHead, MatrixRotationY(0.5f * s - 0.2f));  // a turn about its own axis keeps its length
    set(kLeftUpArm, MatrixRotationZ(-0.6f - 0.3f * s) * MatrixRotationX(0.4f * s));
    set(kLeftLowArm, MatrixRotationY(0.6f + 0.7f * s));
    set(kLeftHand, MatrixRotationX(0.4f * s) * MatrixRotationZ(0.2f));
    set(kRightUpArm, MatrixRotationZ(0.5f + 0.2f * s) * MatrixRotationY(-0.3f * s));
    set(kRightLowArm, MatrixRotationY(-0.8f - 0.5f * s));
    set(kRightHand, MatrixRotationY(0.3f * s) * MatrixRotationX(-0.2f));
    set(kLeftUpLeg, MatrixRotationX(-0.5f * s) * MatrixRotationZ(0.1f));
    set(kLeftLowLeg, MatrixRotationX(-0.4f - 0.8f * s));
    set(kLeftFoot, MatrixRotationX(0.3f * s) * MatrixRotationY(0.1f));
    set(kRightUpLeg, MatrixRotationX(0.6f * s) * MatrixRotationY(-0.2f * s));
    set(kRightLowLeg, MatrixRotationX(-0.5f - 0.6f * s));
    set(kRightFoot, MatrixRotationZ(-0.2f * s));
}

// The axes of joint j's parent as it stands (row r is axis r), from the frame j hangs in.
struct Axes {
    Vector3 x, y, z;
};
Axes AxesAbove(const CFigure& figure, std::size_t j) {
    const Matrix4 m = figure.GetJointMatrixInRoot(j) * figure.joints[kHips]->GetLocalMatrix();
    return {{m(0, 0), m(0, 1), m(0, 2)}, {m(1, 0), m(1, 1), m(1, 2)}, {m(2, 0), m(2, 1), m(2, 2)}};
}

Vector3 Mid(const Vector3& a, const Vector3& b) {
    return 0.5f * (a + b);
}

// The posed skeleton's joints and the axes of the hands, feet and head.
struct PosedFrame {
    std::vector<Vector3> joints;
    std::vector<Axes> ends;  // left hand, right hand, left foot, right foot, head
};

constexpr std::size_t kEndSites[] = {kLeftHandSite, kRightHandSite, kLeftFootSite, kRightFootSite,
                                     kHeadSite};

// Places the model's labels (with a subject prefix) on the posed figure at frame f.
void PlaceLabels(const CFigure& figure, MarkerData& data, std::size_t f) {
    const auto J = [&figure](std::size_t j) { return figure.GetJointPosition(j); };
    const auto put = [&data, f](const std::string& label, const Vector3& p) {
        testing::SetMarker(data, f, "Derrick:" + label, {p.x, p.y, p.z});
    };

    // Pelvis: the four markers around the pelvis centre, the hip centres beside it, and the
    // model's origin midway between the hips.
    const Axes pelvis = AxesAbove(figure, kAbdomen);
    const Vector3 root = J(kHips);
    put("LASI", root + 11.0f * pelvis.x - 7.0f * pelvis.z);
    put("RASI", root - 11.0f * pelvis.x - 7.0f * pelvis.z);
    put("LPSI", root + 5.0f * pelvis.x + 7.0f * pelvis.z);
    put("RPSI", root - 5.0f * pelvis.x + 7.0f * pelvis.z);
    put("PELO", Mid(J(kLeftUpLeg), J(kRightUpLeg)));

    // Thorax: the jugular notch in front of the base of the neck and C7 behind and above it.
    const Axes chest = AxesAbove(figure, kNeck);
    put("CLAV", J(kNeck) - 7.0f * chest.z - 2.0f * chest.y);
    put("C7", J(kNeck) + 7.0f * chest.z + 2.0f * chest.y);
    put("TRXO", J(kNeck) - 6.5f * chest.z - 2.0f * chest.y);
    put("STRN", J(kChest) - 10.0f * chest.z);
    put("T10", J(kChest) + 10.0f * chest.z);

    // Head: the model's origin and the head band around it.
    const Axes head = AxesAbove(figure, kHeadSite);
    const Vector3 top = J(kHeadSite);
    put("HEDO", top);
    put("LFHD", top + 7.0f * head.x - 6.0f * head.z);
    put("LBHD", top + 7.0f * head.x + 6.0f * head.z);
    put("RFHD", top - 7.0f * head.x - 6.0f * head.z);
    put("RBHD", top - 7.0f * head.x + 6.0f * head.z);

    struct Arm {
        const char* side;
        std::size_t upper, lower, hand, site;
        float lateral;  // +1 where the subject's right is lateral
    };
    for (const Arm& arm : {Arm{"L", kLeftUpArm, kLeftLowArm, kLeftHand, kLeftHandSite, -1.0f},
                           Arm{"R", kRightUpArm, kRightLowArm, kRightHand, kRightHandSite, 1.0f}}) {
        const std::string side = arm.side;
        const Vector3 s = J(arm.upper), e = J(arm.lower), w = J(arm.hand);
        put(side + "CLO", s);
        put(side + "HUO", e);
        put(side + "RAO", w);
        put(side + "FIN", Mid(w, J(arm.site)));
        // The humerus's L axis: square to the plane of the three centres, toward the subject's
        // right when the elbow bends forward.
        const Vector3 l = Vec3Normalize(Vec3Cross(s - e, w - e));
        put(side + "HUL", e + 27.0f * l);
        // The lateral epicondyle: square to the upper arm, 15 degrees off the flexion axis.
        const Vector3 across = Vec3Normalize(Vec3Cross(Vec3Normalize(s - e), l));
        const float tilt = 15.0f * 3.14159265f / 180.0f;
        put(side + "ELB", e + 4.0f * (std::cos(tilt) * arm.lateral * l + std::sin(tilt) * across));
        // The wrist bar, 2.5 cm off the wrist centre: radial marker (WRA) and ulnar (WRB).
        const Axes hand = AxesAbove(figure, arm.site);
        put(side + "WRA", w + 2.5f * hand.y + 3.0f * hand.z);
        put(side + "WRB", w + 2.5f * hand.y - 3.0f * hand.z);
    }

    struct Leg {
        const char* side;
        std::size_t upper, lower, foot, site;
        float lateral;  // +1 where +x is lateral
    };
    for (const Leg& leg :
         {Leg{"L", kLeftUpLeg, kLeftLowLeg, kLeftFoot, kLeftFootSite, 1.0f},
          Leg{"R", kRightUpLeg, kRightLowLeg, kRightFoot, kRightFootSite, -1.0f}}) {
        const std::string side = leg.side;
        put(side + "FEP", J(leg.upper));
        put(side + "FEO", J(leg.lower));
        put(side + "TIO", J(leg.foot));
        put(side + "TOE", J(leg.site));
        put(side + "KNE", J(leg.lower) + 5.0f * leg.lateral * AxesAbove(figure, leg.lower + 1).x);
        put(side + "ANK", J(leg.foot) + 4.0f * leg.lateral * AxesAbove(figure, leg.site).x);
    }
}

std::vector<std::string> Labels() {
    std::vector<std::string> labels = {"*0", "Derrick:LKneeAngles"};  // read by no mapping
    for (const char* label :
         {"LASI", "RASI", "LPSI", "RPSI", "PELO", "CLAV", "C7",   "TRXO", "STRN", "T10",  "HEDO",
          "LFHD", "LBHD", "RFHD", "RBHD", "LCLO", "LHUO", "LRAO", "LFIN", "LHUL", "LELB", "LWRA",
          "LWRB", "RCLO", "RHUO", "RRAO", "RFIN", "RHUL", "RELB", "RWRA", "RWRB", "LFEP", "LFEO",
          "LTIO", "LTOE", "LKNE", "LANK", "RFEP", "RFEO", "RTIO", "RTOE", "RKNE", "RANK"}) {
        labels.push_back(std::string("Derrick:") + label);
    }
    return labels;
}

TEST(PlugInGaitMapping, PutsTheSkeletonOnTheModelsJointCentres) {
    const BodyMetrics subject = testing::ShippedSubjectMetrics();
    CFigure posed;
    BuildFigure(subject, posed);
    MarkerData file = testing::CaptureMarkers(Labels(), kFrames);
    std::vector<PosedFrame> truth(kFrames);
    for (std::size_t f = 0; f < kFrames; ++f) {
        Pose(posed, f);
        PlaceLabels(posed, file, f);
        for (std::size_t j = 0; j < kJointCount; ++j) {
            truth[f].joints.push_back(posed.GetJointPosition(j));
        }
        for (std::size_t site : kEndSites) {
            truth[f].ends.push_back(AxesAbove(posed, site));
        }
    }

    const MarkerMappingChoice choice = ChooseMarkerMapping(file.Names());
    EXPECT_EQ(choice.mapping.name, "plug-in-gait");
    EXPECT_TRUE(choice.missingRoles.empty());
    EXPECT_EQ(FillGaps(file), 0u);
    Capture capture;
    capture.points = file;
    const RoleMapping mapped = ApplyMarkerMapping(choice.mapping, capture.points);
    EXPECT_EQ(FindSolvableFrames(mapped.markers).count, kFrames);

    Progress progress;
    Solution solution = ClassicMethod().Solve(capture, mapped, {}, progress);
    ASSERT_TRUE(solution.status) << solution.status.Message();
    CFigure& solved = *solution.figure;
    const CMotionData& motion = *solution.motion;
    const BodyMetrics& measured = solution.body;
    EXPECT_NEAR(measured.abdomenLength, subject.abdomenLength, 1e-3);
    EXPECT_NEAR(measured.headLength, subject.headLength, 1e-3);
    EXPECT_NEAR(measured.shoulderOffset.x, subject.shoulderOffset.x, 1e-3);
    EXPECT_NEAR(measured.handLength, subject.handLength, 1e-3);
    EXPECT_TRUE(Vec3Near(measured.hipOffset, subject.hipOffset, 1e-3f));
    EXPECT_NEAR(measured.footLength, subject.footLength, 1e-3);

    for (std::size_t f = 0; f < kFrames; ++f) {
        ASSERT_TRUE(ApplyMotionFrame(solved, motion, static_cast<std::uint32_t>(f)));
        for (std::size_t j = 0; j < kJointCount; ++j) {
            EXPECT_TRUE(
                Vec3Near(solved.GetJointPosition(j), truth[f].joints[j], kPositionTolerance))
                << "frame " << f << ", joint " << solved.joints[j]->name;
        }
        for (std::size_t i = 0; i < std::size(kEndSites); ++i) {
            const Axes axes = AxesAbove(solved, kEndSites[i]);
            const Axes& want = truth[f].ends[i];
            EXPECT_TRUE(Vec3Near(axes.x, want.x, kAxisTolerance) &&
                        Vec3Near(axes.y, want.y, kAxisTolerance) &&
                        Vec3Near(axes.z, want.z, kAxisTolerance))
                << "frame " << f << ", end site " << kEndSites[i];
        }
    }
}

// A capture file shorter than the frame the body is usually measured at (a static trial of a
// fraction of a second) is measured from its last frame, not given a body of no size.
TEST(PlugInGaitMapping, AShortCaptureIsMeasuredFromItsLastFrame) {
    const BodyMetrics subject = testing::ShippedSubjectMetrics();
    CFigure posed;
    BuildFigure(subject, posed);
    constexpr std::size_t kShort = 12;
    MarkerData file = testing::CaptureMarkers(Labels(), kShort);
    for (std::size_t f = 0; f < kShort; ++f) {
        Pose(posed, f);
        PlaceLabels(posed, file, f);
    }
    Capture capture;
    capture.points = file;
    const RoleMapping mapped =
        ApplyMarkerMapping(ChooseMarkerMapping(file.Names()).mapping, capture.points);
    Progress progress;
    const Solution solution = ClassicMethod().Solve(capture, mapped, {}, progress);
    ASSERT_TRUE(solution.status) << solution.status.Message();
    EXPECT_FALSE(solution.body.IsZero());
    EXPECT_NEAR(solution.body.abdomenLength, subject.abdomenLength, 1e-3);
    EXPECT_NEAR(solution.body.footLength, subject.footLength, 1e-3);
    EXPECT_EQ(solution.motion->frameCount, kShort);
}

}  // namespace
}  // namespace kinovo
