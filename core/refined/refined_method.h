// The refined reconstruction, for markers on the skin: it estimates every joint centre at every
// frame from the markers around it (joint_centres.h), measures each segment over the whole take on
// each side (segment_lengths.h), builds the skeleton from those lengths and poses every frame onto
// the centres (pose_fit.h). It reads every marker of the take under Kinovo's names, optionally
// low-pass filtered first (low_pass_filter.h), and reports how well the skeleton met the centres
// (residual_report.h). Unlike the classic method it assumes nothing of where the plain joint
// markers sit beyond the skin convention, and needs no particular frame to measure the body at.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/reconstruction_method.h"
#include "core/refined/given_frames.h"
#include "core/refined/residual_report.h"
#include "core/result.h"

namespace kinovo {

// Everything a refined reconstruction gives: whether it could run (and if not, why, for the user),
// the body measured (the right side's values in the classic record), the residual report, and
// notes for the user on the parts it left unposed and the lengths it did not measure.
struct RefinedOutcome {
    Status status;
    BodyMetrics metrics;
    ResidualReport report;
    std::vector<std::string> notes;
};

// What the refined reconstruction reads: every marker of the take under Kinovo's names, what the
// file says of the subject, which frames may be solved (empty: every frame), and how.
struct RefinedInput {
    const MarkerView& markers;
    std::span<const SubjectParameter> subject = {};
    std::span<const std::uint8_t> solvable = {};
    ReconstructionSettings settings = {};
    // Told the fraction of frames solved now and then; answering false cancels.
    std::function<bool(double fraction)> progress = {};
    // Segment frames and joints the file gives, over the markers' frames (given_frames.h).
    const refined::GivenFrames* given = nullptr;
};

// Reconstructs the take into figure and motion: every part of the body its markers allow, at
// every frame they allow it (see pose_fit.h). Fails, leaving figure and motion as they were, when
// a filter setting is refused or the markers lack what the pelvis or both hips need; the message
// says which. A cancelled reconstruction leaves the motion empty and succeeds. A frame that poses
// nothing holds the last solved pose (the first, before any); in the others a joint left out
// holds its own last posed rotation (the rest pose where no frame poses it). Which joints each
// frame posed is in solved.
RefinedOutcome ReconstructRefined(const RefinedInput& input, CFigure& figure, CMotionData& motion,
                                  SolvedMask* solved = nullptr);

class CRefinedMethod : public IReconstructionMethod {
public:
    std::string_view Name() const override { return "refined"; }
    bool UsesLowPass() const override { return true; }
    Solution Solve(const Capture& capture, const RoleMapping& mapping,
                   const ReconstructionSettings& settings, Progress& progress) const override;
};

// The method for markers on the skin, as ReconstructionMethods() lists it.
const CRefinedMethod& RefinedMethod();

// The subject prefix of the labels the markers are read from ("Derrick:"), empty without one.
std::string SubjectPrefix(const MarkerView& markers);

// Whether markers names what the refined method follows the pelvis by (a left-right pair of
// iliac markers, the front of the pelvis and its back; or both hips and the root above them):
// without it nothing can be posed.
bool NamesThePelvis(const MarkerView& markers);

}  // namespace kinovo
