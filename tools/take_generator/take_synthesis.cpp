#include "tools/take_generator/take_synthesis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/take_catalogue.h"
#include "tools/take_generator/arm_solver.h"
#include "tools/take_generator/script.h"
#include "tools/take_generator/skin_marker_model.h"
#include "tools/take_generator/take_text_writer.h"
#include "tools/take_generator/truth_writer.h"

namespace kinovo::takegen {

namespace {

constexpr double kFramesPerSecond = 100.0;
// The take ends with the player at rest for at least this long.
constexpr double kClosingRest = 0.5;
// Rests between repetitions are at least this long.
constexpr double kShortestRest = 0.15;
// The opening stance of takes other than 130 stands with the root this high (mm).
constexpr double kOpeningRootHeight = kFirstRootZ;

void RecordWorstMiss(const TakePlan& plan, GeneratedTake& take) {
    for (const Script::GoalMiss& miss : plan.misses) {
        take.worstGoalMiss.position = std::max(take.worstGoalMiss.position, miss.position);
        take.worstGoalMiss.direction = std::max(take.worstGoalMiss.direction, miss.direction);
    }
}

}  // namespace

MarkerArtefacts ArtefactsOf(const TakeEntry& entry) {
    return MarkerArtefacts(RandomSource(entry.seed).Fork(2).NextBits());
}

TakePlan PlanTake(const TakeEntry& entry, const Subject& subject, const MarkerArtefacts& artefacts,
                  PlanExtent extent) {
    TakePlan plan;
    double readyDrop = StandingRootHeight(subject.lengths) - kOpeningRootHeight;
    plan.home = entry.home;
    if (entry.id == kShippedTakes.front().id) {
        // The first root marker must read the take's known values: the opening's root (at the
        // home position) is placed so that the marker, skin motion and noise included, lands
        // exactly there.
        const Vec3 d = artefacts.Displacement(kRoot, 0);
        plan.home = {kFirstRootX - d.x, kFirstRootY - d.y};
        readyDrop = StandingRootHeight(subject.lengths) - (kFirstRootZ - d.z);
    }

    Script script(plan.choreography, subject, plan.home);
    RandomSource random = RandomSource(entry.seed).Fork(1);
    double t = WriteOpening(entry.stroke, script, readyDrop);

    if (extent == PlanExtent::opening) {
        // The opening's keys are equal at its start and end, so nothing written later can move
        // a frame inside it.
        script.Commit();
        return plan;
    }

    const double end = static_cast<double>(entry.frames - 1) / kFramesPerSecond;
    const double nominal = NominalRepetitionSeconds(entry.stroke);
    const double available = end - kClosingRest - t;
    const int count = std::max(1, static_cast<int>(available / (nominal * 1.06 + kShortestRest)));
    for (int i = 0; i < count; ++i) {
        const double done = WriteRepetition(entry.stroke, script, t, random, i);
        // Share what time is left evenly among the rests still to come.
        const int remaining = count - 1 - i;
        const double slack = end - kClosingRest - done - remaining * nominal;
        const double rest = std::max(kShortestRest, slack / (remaining + 1));
        WriteRest(entry.stroke, script, done, done + rest);
        t = done + rest;
    }
    WriteRest(entry.stroke, script, t, end + 1.0);
    script.Commit();
    plan.misses = script.Misses();
    return plan;
}

BodyState BodyAtRow(const TakePlan& plan, const Subject& subject, std::size_t row) {
    Pose pose = plan.choreography.At(static_cast<double>(row) / kFramesPerSecond);
    // A swing that turns just after its key may overshoot it: the joints stop at their limits.
    for (Side side : {Side::right, Side::left}) {
        for (std::size_t i = 0; i < kArmChannelCount; ++i) {
            double& angle = pose[ArmBase(side) + i];
            angle = std::clamp(angle, kArmLimits[i].lo, kArmLimits[i].hi);
        }
    }
    const double hold = std::clamp(pose[kLeftHold], 0.0, 1.0);
    if (hold > 0.0) {
        // The left hand follows the racket's throat exactly where it holds it; in between the
        // keyed arm angles blend into that posture.
        const ArmAngles keyed = ArmOf(pose, Side::left);
        const BodyState keyedBody = PoseBody(subject, pose, plan.home);
        const ArmAngles held =
            SolveArm(ThroatGoal(keyedBody), keyed, keyed, subject.lengths, ArmSearch::tracking);
        ArmAngles blended{};
        for (std::size_t i = 0; i < kArmChannelCount; ++i) {
            blended[i] = keyed[i] + hold * (held[i] - keyed[i]);
        }
        SetArm(pose, Side::left, blended);
    }
    return PoseBody(subject, pose, plan.home);
}

MarkerFrame RecordedMarkers(const BodyState& body, const Subject& subject,
                            const MarkerArtefacts& artefacts, std::size_t row) {
    MarkerFrame markers = IdealMarkers(body, subject);
    for (std::size_t k = 0; k < kTakeMarkerCount; ++k) {
        markers[k] += artefacts.Displacement(k, row);
    }
    // One computed point stands for both collar columns.
    markers[kCollarRight] = markers[kCollarLeft];
    return markers;
}

namespace {

// The take text and truth of a planned motion: each row's body recorded as markers by
// recordAt(body, row), written in layout.
template <class RecordAt>
GeneratedTake WriteTake(const TakeEntry& entry, const Subject& subject, const TakePlan& plan,
                        const TextLayout& layout, RecordAt recordAt) {
    GeneratedTake take;
    RecordWorstMiss(plan, take);
    take.text = FormatHeader(layout);
    take.text.reserve(entry.frames * 1400);
    take.truth = TruthHeader(entry.id);
    for (std::size_t row = 0; row < entry.frames; ++row) {
        const BodyState body = BodyAtRow(plan, subject, row);
        take.text += ' ';
        take.text += FormatRecord(row, recordAt(body, row), layout);
        take.truth += FormatTruthRow(row, body);
        take.truth += '\n';
    }
    return take;
}

}  // namespace

GeneratedTake SynthesiseTake(const TakeEntry& entry, const Subject& subject) {
    const MarkerArtefacts artefacts = ArtefactsOf(entry);
    const TakePlan plan = PlanTake(entry, subject, artefacts);
    return WriteTake(entry, subject, plan, TextLayout{entry.tripleWristRightIn},
                     [&](const BodyState& body, std::size_t row) {
                         return RecordedMarkers(body, subject, artefacts, row);
                     });
}

GeneratedTake SynthesiseSkinTake(const TakeEntry& entry, const Subject& subject) {
    // The motion is planned exactly as for the shipped take (its plan reads the shipped markers'
    // artefacts), so both variants show the same movement and share the truth file.
    const TakePlan plan = PlanTake(entry, subject, ArtefactsOf(entry));
    const SkinPlacement placement = SkinPlacementOf(entry.session);
    const SkinArtefacts artefacts(RandomSource(entry.seed).Fork(3).NextBits());
    return WriteTake(entry, subject, plan, TextLayout{},
                     [&](const BodyState& body, std::size_t row) {
                         return RecordedSkinMarkers(body, subject, placement, artefacts, row);
                     });
}

}  // namespace kinovo::takegen
