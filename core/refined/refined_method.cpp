#include "core/refined/refined_method.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/figure_builder.h"
#include "core/frame_blocks.h"
#include "core/refined/joint_centres.h"
#include "core/refined/low_pass_filter.h"
#include "core/refined/pose_fit.h"
#include "core/refined/segment_lengths.h"
#include "core/refined/skin_markers.h"

namespace kinovo {

const CRefinedMethod& RefinedMethod() {
    static const CRefinedMethod method;
    return method;
}

namespace {

using namespace refined;

// Per frame and side, the distance of each solved joint from its centre (cm).
using FrameErrors = std::array<std::array<double, kReportedJointsPerSide>, 2>;

BodyMetrics ClassicRecord(const SidedBodyMetrics& b) {
    BodyMetrics out;
    out.abdomenLength = b.abdomenLength;
    out.chestLength = b.chestLength;
    out.headLength = b.headLength;
    out.shoulderOffset = b.right.shoulderOffset;
    out.upperArmLength = b.right.upperArmLength;
    out.forearmLength = b.right.forearmLength;
    out.handLength = b.right.handLength;
    out.hipOffset = b.right.hipOffset;
    out.thighLength = b.right.thighLength;
    out.shinLength = b.right.shinLength;
    out.footLength = b.right.footLength;
    return out;
}

// Every length and offset a positive, finite number: the skeleton can be built.
bool IsWhole(const SidedBodyMetrics& b) {
    const auto good = [](float v) { return std::isfinite(v) && v > 0.0f; };
    bool whole = good(b.abdomenLength) && good(b.chestLength) && good(b.headLength);
    for (const LimbMetrics* l : {&b.left, &b.right}) {
        whole = whole && good(std::abs(l->shoulderOffset.x)) && good(l->upperArmLength) &&
                good(l->forearmLength) && good(l->handLength) && good(l->thighLength) &&
                good(l->shinLength) && good(l->footLength) && std::isfinite(l->hipOffset.x) &&
                std::isfinite(l->hipOffset.y) && std::isfinite(l->hipOffset.z);
    }
    return whole;
}

const Track& CentreOf(const SideCentres& s, std::size_t joint) {
    const JointCentre* centres[kReportedJointsPerSide] = {&s.hip,      &s.knee,  &s.ankle,
                                                          &s.shoulder, &s.elbow, &s.wrist};
    return centres[joint]->centre;
}

struct PoseJob {
    const CentreEstimates& centres;
    const SkinMarkers& markers;
    const BodyModel& body;
    const std::vector<std::uint8_t>& solvable;
    const std::function<bool(double)>& progress;
};

// Poses every solvable frame into motion on `threads` threads (the calling one among them, and
// it alone telling the progress), recording each joint's distance from its centre. False when the
// progress cancelled.
bool PoseFrames(const PoseJob& job, unsigned threads, CMotionData& motion,
                std::vector<FrameErrors>& errors) {
    return ForEachFrameBlock(motion.frameCount, threads, job.progress, [&] {
        return [&job, &motion, &errors](std::uint32_t first, std::uint32_t end) {
            for (std::uint32_t f = first; f < end; ++f) {
                if (!job.solvable[f]) {
                    continue;
                }
                const FramePose pose = FitPose(job.centres, job.markers, job.body, f);
                motion.rootPositions[f] = pose.root;
                for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
                    motion.Rotation(f, j) = pose.rotations[j];
                }
                for (std::size_t side : kSides) {
                    for (std::size_t k = 0; k < kReportedJointsPerSide; ++k) {
                        errors[f][side][k] =
                            (pose.joints[side][k] - CentreOf(job.centres.sides[side], k).points[f])
                                .norm();
                    }
                }
            }
        };
    });
}

ResidualReport MakeReport(const CentreEstimates& centres, const BodyModel& body,
                          const std::vector<std::uint8_t>& solvable,
                          const std::vector<FrameErrors>& errors, const LowPassSettings& lowPass) {
    ResidualReport report;
    report.frames = solvable.size();
    report.solvedFrames = static_cast<std::size_t>(std::count(solvable.begin(), solvable.end(), 1));
    report.filtered = lowPass.enabled;
    report.cutoffHz = lowPass.enabled ? lowPass.cutoffHz : 0.0;
    for (std::size_t side : kSides) {
        const SideCentres& s = centres.sides[side];
        const JointCentre* joints[kReportedJointsPerSide] = {&s.hip,      &s.knee,  &s.ankle,
                                                             &s.shoulder, &s.elbow, &s.wrist};
        const std::string sideName = side == kLeft ? "left " : "right ";
        for (std::size_t k = 0; k < kReportedJointsPerSide; ++k) {
            JointResidual r;
            r.joint = sideName + ReportedJointName(static_cast<ReportedJoint>(k));
            r.rule = CentreRuleName(joints[k]->rule);
            r.primaryRange = joints[k]->primaryRange;
            r.secondaryRange = joints[k]->secondaryRange;
            r.inset = joints[k]->inset;
            r.widthFromFile = joints[k]->widthFromFile;
            double squares = 0.0;
            for (std::size_t f = 0; f < solvable.size(); ++f) {
                if (solvable[f]) {
                    squares += errors[f][side][k] * errors[f][side][k];
                    r.max = std::max(r.max, errors[f][side][k]);
                }
            }
            if (report.solvedFrames > 0) {
                r.rms = std::sqrt(squares / static_cast<double>(report.solvedFrames));
            }
            report.joints.push_back(r);
        }
    }
    report.segments.push_back({"abdomen", body.abdomen.median, body.abdomen.sd});
    report.segments.push_back({"chest", body.chest.median, body.chest.sd});
    if (body.head.frames > 0) {
        report.segments.push_back({"head", body.head.median, body.head.sd});
    }
    for (std::size_t side : kSides) {
        const std::string sideName = side == kLeft ? "left " : "right ";
        for (std::size_t k = 0; k < kLimbSegmentCount; ++k) {
            const LengthSpread& spread = body.limbs[side][k];
            if (spread.frames > 0) {
                report.segments.push_back({sideName + LimbSegmentName(static_cast<LimbSegment>(k)),
                                           spread.median, spread.sd});
            }
        }
    }
    return report;
}

}  // namespace

RefinedOutcome ReconstructRefined(const RefinedInput& input, CFigure& figure, CMotionData& motion,
                                  std::vector<std::uint8_t>* solvedFrames) {
    RefinedOutcome out;
    const MarkerView& data = input.markers;
    const LowPassSettings& lowPass = input.settings.lowPass;
    if (Status check = CheckLowPass(lowPass, data.FrameRate()); !check) {
        out.status = check;
        return out;
    }
    SkinMarkers markers = ReadSkinMarkers(data);
    if (lowPass.enabled) {
        const BiquadCoefficients section = DesignLowPass(lowPass.cutoffHz, data.FrameRate());
        ForEachTrack(markers, [&section](Track& track) { FilterTrack(track, section); });
    }
    Result<CentreEstimates> estimated =
        EstimateJointCentres(markers, ReadSubjectMeasures(input.subject));
    if (!estimated) {
        out.status = estimated.GetStatus();
        return out;
    }
    const CentreEstimates& centres = estimated.Value();
    const BodyModel body = MeasureSegments(centres, markers);
    if (!IsWhole(body.metrics)) {
        out.status = Status::Failure(MessageId::refinedNotMeasured);
        return out;
    }

    const auto frames = static_cast<std::uint32_t>(data.FrameCount());
    std::vector<std::uint8_t> solvable(frames);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const bool marked = input.solvable.size() < frames || input.solvable[f] != 0;
        solvable[f] = marked && CanPose(centres, f) ? 1 : 0;
    }
    out.metrics = ClassicRecord(body.metrics);
    BuildFigure(body.metrics, figure);
    if (!motion.Allocate(frames, static_cast<std::uint32_t>(figure.JointCount())) || frames == 0) {
        return out;
    }
    motion.frameRate = data.FrameRate();
    std::vector<FrameErrors> errors(frames);
    const PoseJob job{centres, markers, body, solvable, input.progress};
    if (!PoseFrames(job, FrameThreads(input.settings.threads, frames), motion, errors)) {
        motion.Clear();
        return out;
    }
    if (std::find(solvable.begin(), solvable.end(), 0) != solvable.end()) {
        HoldUnsolvedFrames(solvable, motion);
    }
    out.report = MakeReport(centres, body, solvable, errors, lowPass);
    if (solvedFrames != nullptr) {
        *solvedFrames = std::move(solvable);
    }
    // The figure is left at the last frame, as the classic method leaves it.
    ApplyMotionFrame(figure, motion, motion.frameCount - 1);
    return out;
}

Solution CRefinedMethod::Solve(const Capture& capture, const RoleMapping& mapping,
                               const ReconstructionSettings& settings, Progress& progress) const {
    Solution out;
    out.method = std::string(Name());
    std::vector<std::uint8_t> solved;
    const RefinedInput input{
        mapping.markers, capture.subjectParameters, {}, settings, progress.Function()};
    const RefinedOutcome outcome = ReconstructRefined(input, *out.figure, *out.motion, &solved);
    out.status = outcome.status;
    if (!outcome.status) {
        return out;
    }
    out.body = outcome.metrics;
    if (out.HasMotion()) {
        out.solved = SolvedMask::FromFrames(solved);
        out.report = FormatResidualReport(outcome.report);
    }
    return out;
}

}  // namespace kinovo
