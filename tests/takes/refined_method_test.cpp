// The refined method as the programs use it, on a skin-marker take: offered by name beside the
// classic method; refusing, with the reason, what it cannot use and leaving the take on show as it
// was; posing the parts the markers allow where a part's markers are missing; solving the same
// motion on any number of threads; holding the last solved pose where a frame lacks what it
// needs; cancelled by its progress; and reporting how it found each centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "core/reconstruction_method.h"
#include "core/refined/refined_method.h"
#include "core/refined/segment_lengths.h"
#include "tests/support/vector_assertions.h"
#include "tests/takes/take_file.h"

namespace kinovo {
namespace {

using namespace kinovo::testing;

// The shortest skin take: a serve, 1154 frames.
const TakeFile& Serve() {
    static const std::unique_ptr<TakeFile> take =
        LoadTakeFile(TakePath(KINOVO_SKIN_TAKES_DIR, 138));
    return *take;
}

// The take's markers with some renamed out of the method's sight, and others missing over frames.
struct Edit {
    std::set<std::string> hidden;
    std::string gapMarker;
    std::size_t gapFrom = 0, gapTo = 0;
};

Edit Hiding(std::initializer_list<std::string> names) {
    Edit edit;
    edit.hidden = names;
    return edit;
}

MarkerData Edited(const MarkerData& recorded, const Edit& edit) {
    std::vector<std::string> names = recorded.Names();
    for (std::string& name : names) {
        if (edit.hidden.count(name) != 0) {
            name = "hidden_" + name;
        }
    }
    MarkerData out =
        MarkerData::Allocate(names, recorded.FrameCount(), recorded.FrameRate()).Value();
    for (std::size_t f = 0; f < recorded.FrameCount(); ++f) {
        for (std::size_t k = 0; k < recorded.MarkerCount(); ++k) {
            const bool gap = names[k] == edit.gapMarker && f >= edit.gapFrom && f < edit.gapTo;
            out.Set(f, k, recorded.Point(f, k), recorded.IsValid(f, k) && !gap);
        }
    }
    return out;
}

TEST(RefinedMethod, IsOfferedByNameAfterTheClassicMethod) {
    const auto methods = ReconstructionMethods();
    ASSERT_EQ(methods.size(), 3u);
    EXPECT_EQ(methods[0]->Name(), "classic");
    EXPECT_EQ(methods[1]->Name(), "refined");
    EXPECT_EQ(methods[2]->Name(), "cgm");
    EXPECT_EQ(FindReconstructionMethod("refined"), &RefinedMethod());
}

TEST(RefinedMethod, RefusesWhatItCannotUseSaysWhyAndLeavesTheTakeAsItWas) {
    const TakeFile& take = Serve();
    const struct Case {
        const char* name;
        Edit edit;
        double cutoff;  // 0: no filter
        const char* says;
    } cases[] = {
        {"a cut-off at the Nyquist frequency", Edit{}, 50.0, "0.45 x the frame rate"},
        {"no pelvis markers",
         Hiding({"waist_center", "waist_side_left", "waist_side_right", "waist_back_left",
                 "waist_back_right"}),
         0.0, "pelvis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MarkerData markers = Edited(take.markers, c.edit);
        // What the viewer has on show before: a built figure and a motion of three frames.
        CFigure figure;
        BuildFigure(BodyMetrics{}, figure);
        const CJoint* root = figure.root.get();
        CMotionData motion;
        ASSERT_TRUE(motion.Allocate(3, 24));
        RefinedInput input{markers};
        input.settings.lowPass = {c.cutoff > 0.0, c.cutoff};
        const RefinedOutcome outcome = ReconstructRefined(input, figure, motion);
        EXPECT_FALSE(outcome.status.Succeeded());
        EXPECT_NE(outcome.status.Message().find(c.says), std::string::npos)
            << outcome.status.Message();
        EXPECT_EQ(figure.root.get(), root);
        EXPECT_EQ(motion.frameCount, 3u);
        EXPECT_TRUE(outcome.metrics.IsZero());
    }
}

// A motion and the joints it solved.
struct Solved {
    CMotionData motion;
    SolvedMask solved;
    std::vector<std::string> notes;
};

Solved Solve(const RefinedInput& input) {
    CFigure figure;
    Solved out;
    const RefinedOutcome outcome = ReconstructRefined(input, figure, out.motion, &out.solved);
    EXPECT_TRUE(outcome.status.Succeeded()) << outcome.status.Message();
    out.notes = outcome.notes;
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Without the markers of a part the rest is still posed: the part's joints, and every joint
// below them, are unsolved at every frame, and the others solved at every frame.
TEST(RefinedMethod, PosesThePartsTheMarkersAllowAndMarksTheRestUnsolved) {
    const TakeFile& take = Serve();
    const std::vector<std::size_t> trunkAndArms = {
        kAbdomen,     kChest,      kNeck,        kHead,      kHeadSite,
        kLeftCollar,  kLeftUpArm,  kLeftLowArm,  kLeftHand,  kLeftHandSite,
        kRightCollar, kRightUpArm, kRightLowArm, kRightHand, kRightHandSite};
    const struct Case {
        const char* name;
        Edit edit;
        std::vector<std::size_t> unsolved;
        const char* says;  // in the notes
    } cases[] = {
        {"no C7 marker", Hiding({"neck"}), trunkAndArms, "trunk, head"},
        {"no left knee markers",
         Hiding({"knee_left", "knee_left_out", "knee_left_in"}),
         {kLeftUpLeg, kLeftLowLeg, kLeftFoot, kLeftFootSite},
         "left thigh, left shank and foot"},
        {"no right ankle markers",
         Hiding({"ankle_right", "ankle_right_out", "ankle_right_in"}),
         {kRightLowLeg, kRightFoot, kRightFootSite},
         "right shank and foot"},
        {"no right wrist markers",
         Hiding({"wrist_right", "wrist_right_out", "wrist_right_in"}),
         {kRightLowArm, kRightHand, kRightHandSite},
         "right forearm and hand"},
        {"no left acromion",
         Hiding({"shoulder_left"}),
         {kLeftCollar, kLeftUpArm, kLeftLowArm, kLeftHand, kLeftHandSite},
         "left shoulder, left upper arm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solved solved = Solve(RefinedInput{Edited(take.markers, c.edit)});
        const CMotionData& motion = solved.motion;
        ASSERT_EQ(motion.frameCount, take.markers.FrameCount());
        for (std::uint32_t f : {0u, 600u, motion.frameCount - 1}) {
            for (std::size_t j = 0; j < kJointCount; ++j) {
                const bool left =
                    std::find(c.unsolved.begin(), c.unsolved.end(), j) != c.unsolved.end();
                EXPECT_EQ(solved.solved.IsSolved(f, j), !left) << "frame " << f << ", joint " << j;
                // A joint no frame poses keeps the rest pose.
                if (left) {
                    EXPECT_ROTATION_EQ(motion.Rotation(f, j), Quaternion{}, 0.0f);
                }
            }
        }
        EXPECT_EQ(solved.solved.UnsolvedFrameCount(), motion.frameCount);
        const std::string notes = Joined(solved.notes);
        EXPECT_NE(notes.find(c.says), std::string::npos) << notes;
    }
}

// A length the markers cannot measure comes from the same segment of the other side, else from the
// stature by Drillis and Contini's shares: the file's Height where it gives one, else the stature
// the measured segments give; the notes say which.
TEST(RefinedMethod, LengthsItCannotMeasureComeFromTheOtherSideOrTheStature) {
    using namespace refined;
    const TakeFile& take = Serve();
    const auto solve = [](const MarkerData& markers, std::span<const SubjectParameter> subject,
                          CFigure& figure) {
        CMotionData motion;
        RefinedInput input{markers, subject};
        const RefinedOutcome outcome = ReconstructRefined(input, figure, motion);
        EXPECT_TRUE(outcome.status.Succeeded()) << outcome.status.Message();
        return outcome;
    };
    const auto thigh = [](const CFigure& figure, std::size_t lowLeg) {
        return -figure.joints[lowLeg]->offset.y;
    };
    const auto shin = [](const CFigure& figure, std::size_t foot) {
        return -figure.joints[foot]->offset.y;
    };

    CFigure oneLeg;
    const RefinedOutcome left = solve(
        Edited(take.markers, Hiding({"knee_left", "knee_left_out", "knee_left_in"})), {}, oneLeg);
    EXPECT_EQ(thigh(oneLeg, kLeftLowLeg), thigh(oneLeg, kRightLowLeg));
    EXPECT_EQ(shin(oneLeg, kLeftFoot), shin(oneLeg, kRightFoot));
    EXPECT_NE(Joined(left.notes).find("other side: left thigh, left shin"), std::string::npos)
        << Joined(left.notes);

    const Edit noLegs = Hiding({"knee_left", "knee_left_out", "knee_left_in", "knee_right",
                                "knee_right_out", "knee_right_in"});
    CFigure measured;
    const RefinedOutcome fromSegments = solve(Edited(take.markers, noLegs), {}, measured);
    EXPECT_FLOAT_EQ(thigh(measured, kLeftLowLeg) / kThighPerStature,
                    shin(measured, kRightFoot) / kShinPerStature);
    // From the arms and trunk measured, the legs come within a tenth of the subject's own.
    CFigure whole;
    solve(take.markers, {}, whole);
    EXPECT_NEAR(thigh(measured, kRightLowLeg), thigh(whole, kRightLowLeg),
                0.1 * thigh(whole, kRightLowLeg));
    EXPECT_NEAR(shin(measured, kLeftFoot), shin(whole, kLeftFoot), 0.1 * shin(whole, kLeftFoot));
    EXPECT_NE(Joined(fromSegments.notes).find("estimated from the measured segments"),
              std::string::npos)
        << Joined(fromSegments.notes);

    const SubjectParameter height[] = {{"Height", 1812.0, "mm", "PROCESSING"}};
    CFigure tall;
    const RefinedOutcome fromFile = solve(Edited(take.markers, noLegs), height, tall);
    EXPECT_FLOAT_EQ(thigh(tall, kLeftLowLeg), static_cast<float>(kThighPerStature * 181.2));
    EXPECT_FLOAT_EQ(shin(tall, kRightFoot), static_cast<float>(kShinPerStature * 181.2));
    EXPECT_NE(Joined(fromFile.notes).find("181.2 cm (the file's Height)"), std::string::npos)
        << Joined(fromFile.notes);
    // The arms were measured all the same.
    EXPECT_FLOAT_EQ(tall.joints[kRightLowArm]->offset.x, measured.joints[kRightLowArm]->offset.x);
}

TEST(RefinedMethod, ThreadsStoreTheSameMotionAsOneThread) {
    const TakeFile& take = Serve();
    RefinedInput input{take.markers};
    input.settings.threads = 1;
    const Solved solved = Solve(input);
    const CMotionData& serial = solved.motion;
    ASSERT_EQ(serial.frameCount, take.markers.FrameCount());
    EXPECT_TRUE(solved.solved.IsComplete());
    EXPECT_TRUE(solved.notes.empty()) << Joined(solved.notes);
    for (unsigned threads : {2u, 5u}) {
        input.settings.threads = threads;
        const CMotionData parallel = Solve(input).motion;
        EXPECT_EQ(std::memcmp(parallel.rotations.data(), serial.rotations.data(),
                              serial.rotations.size() * sizeof(Quaternion)),
                  0)
            << threads;
        EXPECT_EQ(std::memcmp(parallel.rootPositions.data(), serial.rootPositions.data(),
                              serial.rootPositions.size() * sizeof(Vector3)),
                  0)
            << threads;
    }
}

TEST(RefinedMethod, FramesWithoutWhatTheyNeedHoldTheLastSolvedPose) {
    const TakeFile& take = Serve();
    const CMotionData all = Solve(RefinedInput{take.markers}).motion;

    // Frames 0 and 1 marked unsolvable by the caller, 600 to 609 without the left medial
    // epicondyle (the knee's centre needs it there: the take has it elsewhere).
    Edit gap;
    gap.gapMarker = "knee_left_in";
    gap.gapFrom = 600;
    gap.gapTo = 610;
    const MarkerData gapped = Edited(take.markers, gap);
    std::vector<std::uint8_t> solvable(take.markers.FrameCount(), 1);
    solvable[0] = solvable[1] = 0;
    RefinedInput input{gapped};
    input.solvable = solvable;
    const Solved solved = Solve(input);
    const CMotionData& held = solved.motion;
    // Frames the caller ruled out hold the whole first solved pose; frames without the knee's
    // centre pose all but the left leg, which holds its last posed rotations.
    const struct {
        std::uint32_t frame, from;
        bool leg;  // only the left leg is held
    } cases[] = {{0, 2, false},    {1, 2, false},    {2, 2, false},    {599, 599, false},
                 {600, 599, true}, {609, 599, true}, {610, 610, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const bool posed = c.frame == c.from;
        EXPECT_EQ(solved.solved.IsFrameSolved(c.frame), posed);
        EXPECT_EQ(solved.solved.IsSolved(c.frame, kHips), posed || c.leg);
        EXPECT_EQ(solved.solved.IsSolved(c.frame, kRightLowLeg), posed || c.leg);
        EXPECT_EQ(solved.solved.IsSolved(c.frame, kLeftUpLeg), posed);
        EXPECT_EQ(solved.solved.IsSolved(c.frame, kLeftFootSite), posed);
        if (!c.leg) {
            EXPECT_NEAR_VEC3(held.rootPositions[c.frame], held.rootPositions[c.from], 0.0f);
        }
        for (std::size_t joint : {kLeftUpLeg, kLeftLowLeg}) {
            EXPECT_ROTATION_EQ(held.Rotation(c.frame, joint), held.Rotation(c.from, joint), 1e-6f);
        }
        // Ten frames fewer of one marker hardly move what is measured over the whole take.
        const std::uint32_t rootFrom = c.leg ? c.frame : c.from;
        EXPECT_NEAR_VEC3(held.rootPositions[rootFrom], all.rootPositions[rootFrom], 0.05f);
    }
    EXPECT_EQ(solved.solved.UnsolvedFrameCount(), 12u);
}

TEST(RefinedMethod, AnsweringFalseToProgressCancelsAndLeavesNoMotion) {
    const TakeFile& take = Serve();
    std::vector<double> told;
    RefinedInput input{take.markers};
    input.settings.threads = 1;
    input.progress = [&told](double fraction) {
        told.push_back(fraction);
        return told.size() < 2;
    };
    CFigure figure;
    CMotionData motion;
    EXPECT_TRUE(ReconstructRefined(input, figure, motion).status.Succeeded());
    EXPECT_TRUE(motion.IsEmpty());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_GT(told[1], told[0]);
}

TEST(RefinedMethod, ReportsHowItFoundEachCentreAndHowWellTheSkeletonMetThem) {
    const TakeFile& take = Serve();
    CFigure figure;
    CMotionData motion;
    const RefinedOutcome outcome = ReconstructRefined(RefinedInput{take.markers}, figure, motion);
    ASSERT_TRUE(outcome.status.Succeeded());
    const ResidualReport& report = outcome.report;
    EXPECT_EQ(report.frames, take.markers.FrameCount());
    EXPECT_EQ(report.solvedFrames, report.frames);
    ASSERT_EQ(report.joints.size(), 12u);
    for (const JointResidual& joint : report.joints) {
        SCOPED_TRACE(joint.joint);
        const bool ball = joint.joint.find("hip") != std::string::npos ||
                          joint.joint.find("shoulder") != std::string::npos;
        // A serve moves hips and shoulders far enough for their spheres; the other joints have
        // both their markers.
        EXPECT_EQ(joint.rule, ball ? "functional" : "marker pair");
        if (ball) {
            EXPECT_GE(joint.secondaryRange, 12.0);
        }
        // The skeleton meets its centres within a few millimetres over the take.
        EXPECT_LT(joint.rms, 0.5);
        EXPECT_GE(joint.max, joint.rms);
    }
    ASSERT_FALSE(report.segments.empty());
    for (const SegmentConstancy& segment : report.segments) {
        SCOPED_TRACE(segment.segment);
        EXPECT_GT(segment.length, 5.0);
        EXPECT_LT(segment.sd, 1.0);
    }
    const std::string text = FormatResidualReport(report);
    for (const char* line : {"left hip", "right wrist", "right thigh", "1154 of 1154 frames"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // The right side's lengths are the classic record's.
    EXPECT_NEAR(outcome.metrics.thighLength, Vec3Length(figure.joints[kRightLowLeg]->offset),
                1e-5f);
}

}  // namespace
}  // namespace kinovo
