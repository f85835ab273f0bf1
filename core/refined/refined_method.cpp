#include "core/refined/refined_method.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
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

bool Placed(JointSet posed, std::size_t side, std::size_t joint) {
    return (posed & JointBit(ReportedJointPlacer(side, static_cast<ReportedJoint>(joint)))) != 0;
}

struct PoseJob {
    const CentreEstimates& centres;
    const SkinMarkers& markers;
    const BodyModel& body;
    const std::vector<std::uint8_t>& solvable;
    const std::function<bool(double)>& progress;
};

// Poses every solvable frame into motion on `threads` threads (the calling one among them, and
// it alone telling the progress), recording the joints each frame posed and each placed joint's
// distance from its centre. False when the progress cancelled.
bool PoseFrames(const PoseJob& job, unsigned threads, CMotionData& motion,
                std::vector<JointSet>& posed, std::vector<FrameErrors>& errors) {
    return ForEachFrameBlock(motion.frameCount, threads, job.progress, [&] {
        return [&job, &motion, &posed, &errors](std::uint32_t first, std::uint32_t end) {
            for (std::uint32_t f = first; f < end; ++f) {
                if (!job.solvable[f]) {
                    continue;
                }
                const FramePose pose = FitPose(job.centres, job.markers, job.body, f);
                posed[f] = pose.posed;
                if (pose.posed == 0) {
                    continue;
                }
                motion.rootPositions[f] = pose.root;
                for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
                    motion.Rotation(f, j) = pose.rotations[j];
                }
                for (std::size_t side : kSides) {
                    for (std::size_t k = 0; k < kReportedJointsPerSide; ++k) {
                        if (Placed(pose.posed, side, k)) {
                            errors[f][side][k] = (pose.joints[side][k] -
                                                  CentreOf(job.centres.sides[side], k).points[f])
                                                     .norm();
                        }
                    }
                }
            }
        };
    });
}

// In the frames that pose some joints, each joint left out holds its rotation from the last
// frame that posed it (the first, before any); a joint no frame poses keeps the rest pose.
void HoldUnposedJoints(const std::vector<JointSet>& posed, CMotionData& motion) {
    for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
        const JointSet bit = JointBit(j);
        const auto first =
            std::find_if(posed.begin(), posed.end(), [bit](JointSet p) { return (p & bit) != 0; });
        if (first == posed.end()) {
            continue;
        }
        auto from = static_cast<std::uint32_t>(first - posed.begin());
        for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
            if ((posed[f] & bit) != 0) {
                from = f;
            } else if (posed[f] != 0) {
                motion.Rotation(f, j) = motion.Rotation(from, j);
            }
        }
    }
}

// Which joints each frame posed: frames that posed none are unsolved whole.
SolvedMask MaskOf(const std::vector<JointSet>& posed, std::uint32_t joints) {
    std::vector<std::uint8_t> frames(posed.size());
    for (std::size_t f = 0; f < posed.size(); ++f) {
        frames[f] = posed[f] != 0 ? 1 : 0;
    }
    SolvedMask mask = SolvedMask::FromFrames(frames);
    const JointSet every = joints >= 32 ? ~JointSet{0} : (JointSet{1} << joints) - 1;
    for (std::size_t f = 0; f < posed.size(); ++f) {
        if (posed[f] == 0 || (posed[f] & every) == every) {
            continue;
        }
        for (std::uint32_t j = 0; j < joints; ++j) {
            if ((posed[f] & JointBit(j)) == 0) {
                mask.SetJoint(f, j, false, posed.size(), joints);
            }
        }
    }
    return mask;
}

ResidualReport MakeReport(const CentreEstimates& centres, const BodyModel& body,
                          const std::vector<JointSet>& posed,
                          const std::vector<FrameErrors>& errors, const LowPassSettings& lowPass) {
    ResidualReport report;
    report.frames = posed.size();
    report.solvedFrames = static_cast<std::size_t>(
        std::count_if(posed.begin(), posed.end(), [](JointSet p) { return p != 0; }));
    report.filtered = lowPass.enabled;
    report.cutoffHz = lowPass.enabled ? lowPass.cutoffHz : 0.0;
    for (std::size_t side : kSides) {
        const SideCentres& s = centres.sides[side];
        const JointCentre* joints[kReportedJointsPerSide] = {&s.hip,      &s.knee,  &s.ankle,
                                                             &s.shoulder, &s.elbow, &s.wrist};
        const std::string sideName = side == kLeft ? "left " : "right ";
        for (std::size_t k = 0; k < kReportedJointsPerSide; ++k) {
            if (!joints[k]->centre.Present()) {
                continue;
            }
            JointResidual r;
            r.joint = sideName + ReportedJointName(static_cast<ReportedJoint>(k));
            r.rule = CentreRuleName(joints[k]->rule);
            r.primaryRange = joints[k]->primaryRange;
            r.secondaryRange = joints[k]->secondaryRange;
            r.inset = joints[k]->inset;
            r.widthFromFile = joints[k]->widthFromFile;
            double squares = 0.0;
            std::size_t placed = 0;
            for (std::size_t f = 0; f < posed.size(); ++f) {
                if (Placed(posed[f], side, k)) {
                    squares += errors[f][side][k] * errors[f][side][k];
                    r.max = std::max(r.max, errors[f][side][k]);
                    ++placed;
                }
            }
            if (placed > 0) {
                r.rms = std::sqrt(squares / static_cast<double>(placed));
            }
            report.joints.push_back(r);
        }
    }
    for (const auto& [name, spread] :
         {std::pair{"abdomen", &body.abdomen}, {"chest", &body.chest}, {"head", &body.head}}) {
        if (spread->frames > 0) {
            report.segments.push_back({name, spread->median, spread->sd});
        }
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
    report.unposed = centres.unposed;
    return report;
}

// The parts of the skeleton the notes name, by the joints that make them.
struct NamedPart {
    const char* name;
    JointSet joints;
};

constexpr NamedPart kNamedParts[] = {
    {"trunk", JointBit(kAbdomen) | JointBit(kChest) | JointBit(kNeck)},
    {"head", JointBit(kHead) | JointBit(kHeadSite)},
    {"left shoulder", JointBit(kLeftCollar)},
    {"left upper arm", JointBit(kLeftUpArm)},
    {"left forearm and hand",
     JointBit(kLeftLowArm) | JointBit(kLeftHand) | JointBit(kLeftHandSite)},
    {"right shoulder", JointBit(kRightCollar)},
    {"right upper arm", JointBit(kRightUpArm)},
    {"right forearm and hand",
     JointBit(kRightLowArm) | JointBit(kRightHand) | JointBit(kRightHandSite)},
    {"left thigh", JointBit(kLeftUpLeg)},
    {"left shank and foot", JointBit(kLeftLowLeg) | JointBit(kLeftFoot) | JointBit(kLeftFootSite)},
    {"right thigh", JointBit(kRightUpLeg)},
    {"right shank and foot",
     JointBit(kRightLowLeg) | JointBit(kRightFoot) | JointBit(kRightFootSite)},
};

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

// What the user is told of the parts the take leaves out and the lengths it did not measure.
std::vector<std::string> PosingNotes(const std::vector<JointSet>& posed, const BodyModel& body) {
    std::vector<std::string> notes;
    const std::size_t solvedFrames = static_cast<std::size_t>(
        std::count_if(posed.begin(), posed.end(), [](JointSet p) { return p != 0; }));
    std::vector<std::string> never;
    std::vector<std::string> sometimes;
    for (const NamedPart& part : kNamedParts) {
        const std::size_t frames =
            static_cast<std::size_t>(std::count_if(posed.begin(), posed.end(), [&part](JointSet p) {
                return (p & part.joints) == part.joints;
            }));
        if (frames == 0 && solvedFrames > 0) {
            never.push_back(part.name);
        } else if (frames < solvedFrames) {
            char count[64];
            std::snprintf(count, sizeof count, " (%zu of %zu frames)", frames, solvedFrames);
            sometimes.push_back(part.name + std::string(count));
        }
    }
    if (!never.empty()) {
        notes.push_back("Not posed (empty in --joints and --angles, the rest pose in BVH): " +
                        Joined(never) + ".");
    }
    if (!sometimes.empty()) {
        notes.push_back("Posed at some frames only: " + Joined(sometimes) + ".");
    }
    std::vector<std::string> bySource[4];
    for (const EstimatedLength& e : body.estimated) {
        bySource[static_cast<int>(e.source)].push_back(e.segment);
    }
    if (!bySource[static_cast<int>(LengthSource::otherSide)].empty()) {
        notes.push_back("Lengths taken from the other side: " +
                        Joined(bySource[static_cast<int>(LengthSource::otherSide)]) + ".");
    }
    if (!bySource[static_cast<int>(LengthSource::stature)].empty()) {
        const char* from = body.statureSource == StatureSource::file ? "the file's Height"
                           : body.statureSource == StatureSource::segments
                               ? "estimated from the measured segments"
                               : "a typical adult's";
        char stature[160];
        std::snprintf(stature, sizeof stature,
                      "Lengths from a stature of %.1f cm (%s) by Drillis and Contini's "
                      "proportions: ",
                      body.stature, from);
        notes.push_back(stature + Joined(bySource[static_cast<int>(LengthSource::stature)]) + ".");
    }
    if (!bySource[static_cast<int>(LengthSource::segmentAbove)].empty()) {
        notes.push_back("Lengths in proportion to the segment above (no marker at the end): " +
                        Joined(bySource[static_cast<int>(LengthSource::segmentAbove)]) + ".");
    }
    // Lines of the take's description.
    for (std::string& note : notes) {
        note.insert(0, "Posing: ");
    }
    return notes;
}

}  // namespace

RefinedOutcome ReconstructRefined(const RefinedInput& input, CFigure& figure, CMotionData& motion,
                                  SolvedMask* solved) {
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
    const SubjectMeasures subject = ReadSubjectMeasures(input.subject);
    if (input.given != nullptr) {
        // A toe joint the file gives turns the foot as a toe marker would.
        for (std::size_t side : kSides) {
            if (!markers.limbs[side].foot.Present() && input.given->limbs[side].toe.Present()) {
                markers.limbs[side].foot = input.given->limbs[side].toe;
            }
        }
    }
    Result<CentreEstimates> estimated = EstimateJointCentres(markers, subject, input.given);
    if (!estimated) {
        out.status = estimated.GetStatus();
        return out;
    }
    const CentreEstimates& centres = estimated.Value();
    const BodyModel body = MeasureSegments(centres, markers, subject.stature);
    if (!IsWhole(body.metrics)) {
        out.status = Status::Failure(MessageId::refinedNotMeasured);
        return out;
    }

    const auto frames = static_cast<std::uint32_t>(data.FrameCount());
    std::vector<std::uint8_t> solvable(frames);
    for (std::uint32_t f = 0; f < frames; ++f) {
        solvable[f] = input.solvable.size() < frames || input.solvable[f] != 0 ? 1 : 0;
    }
    out.metrics = RightSideRecord(body.metrics);
    BuildFigure(body.metrics, figure);
    if (!motion.Allocate(frames, static_cast<std::uint32_t>(figure.JointCount())) || frames == 0) {
        return out;
    }
    motion.frameRate = data.FrameRate();
    std::vector<FrameErrors> errors(frames);
    std::vector<JointSet> posed(frames, 0);
    const PoseJob job{centres, markers, body, solvable, input.progress};
    if (!PoseFrames(job, FrameThreads(input.settings.threads, frames), motion, posed, errors)) {
        motion.Clear();
        return out;
    }
    HoldUnposedJoints(posed, motion);
    std::vector<std::uint8_t> wholeFrames(frames);
    for (std::uint32_t f = 0; f < frames; ++f) {
        wholeFrames[f] = posed[f] != 0 ? 1 : 0;
    }
    if (std::find(wholeFrames.begin(), wholeFrames.end(), 0) != wholeFrames.end()) {
        HoldUnsolvedFrames(wholeFrames, motion);
    }
    out.report = MakeReport(centres, body, posed, errors, lowPass);
    out.notes = PosingNotes(posed, body);
    if (solved != nullptr) {
        *solved = MaskOf(posed, motion.jointCount);
    }
    // The figure is left at the last frame, as the classic method leaves it.
    ApplyMotionFrame(figure, motion, motion.frameCount - 1);
    return out;
}

std::string SubjectPrefix(const MarkerView& markers) {
    if (markers.Points() == nullptr) {
        return {};
    }
    for (std::size_t k = 0; k < markers.MarkerCount(); ++k) {
        for (const ViewTerm& term : markers.Terms(k)) {
            const std::string& label = markers.Points()->Name(term.point);
            const std::size_t colon = label.rfind(':');
            return colon == std::string::npos ? std::string() : label.substr(0, colon + 1);
        }
    }
    return {};
}

bool NamesThePelvis(const MarkerView& m) {
    const auto has = [&m](const char* name) { return m.FindMarker(name).has_value(); };
    const bool sides = has("waist_side_left") && has("waist_side_right");
    const bool backs = has("waist_back_left") && has("waist_back_right");
    // A set of joint positions has its hips and a joint of the spine above them.
    const bool joints =
        has("hip_left") && has("hip_right") && (has("root") || has("chest") || has("neck"));
    return joints ||
           ((sides || backs) && (sides || has("waist_center")) && (backs || has("sacrum")));
}

Solution CRefinedMethod::Solve(const Capture& capture, const RoleMapping& mapping,
                               const ReconstructionSettings& settings, Progress& progress) const {
    Solution out;
    out.method = std::string(Name());
    const GivenFrames given = ReadGivenFrames(capture, SubjectPrefix(mapping.markers));
    RefinedInput input{
        mapping.markers, capture.subjectParameters, {}, settings, progress.Function()};
    input.given = given.Present() ? &given : nullptr;
    const RefinedOutcome outcome = ReconstructRefined(input, *out.figure, *out.motion, &out.solved);
    out.status = outcome.status;
    if (!outcome.status) {
        return out;
    }
    out.body = outcome.metrics;
    if (out.HasMotion()) {
        out.report = FormatResidualReport(outcome.report);
        out.notes = outcome.notes;
    }
    return out;
}

}  // namespace kinovo
