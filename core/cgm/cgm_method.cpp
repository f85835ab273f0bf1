#include "core/cgm/cgm_method.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "core/cgm/capture_trial.h"
#include "core/cgm/cgm_model.h"
#include "core/cgm/gait_model_report.h"
#include "core/cgm/model_skeleton.h"
#include "core/cgm/output_comparison.h"
#include "core/cgm/progression.h"
#include "core/cgm/skeleton_inputs.h"
#include "core/cgm/trial_parameters.h"
#include "core/figure_builder.h"
#include "core/frame_blocks.h"

namespace kinovo {

const CGaitModelMethod& GaitModelMethod() {
    static const CGaitModelMethod method;
    return method;
}

namespace {

using namespace cgm;

// The share of the solve's time the first pass (the model at every frame) takes; the second poses
// the skeleton.
constexpr double kSolvingShare = 0.7;

using JointFlags = std::bitset<kJointCount>;
// Per side and joint, how far the posed joint lies from the model's centre (cm); NaN where the
// frame posed no such joint.
using FrameMisses = std::array<float, 2 * kCentreJointCount>;

// The label prefix of the subject whose points these are, empty for labels without one.
std::string SubjectName(const Capture& capture, std::span<const std::size_t> points) {
    for (const CaptureSubject& s : capture.subjects) {
        if (std::equal(s.points.begin(), s.points.end(), points.begin(), points.end())) {
            return s.name;
        }
    }
    return {};
}

// What solving the trial's frames reads.
struct TrialModel {
    const MarkerTrial& trial;
    ModelSettings settings;
    ProgressionFrames progression;
    const ModelRoom& room;
};

// The frame's outputs as kept, the points in the file's own coordinates; a value that is no number
// (parameters too large for the room's numbers) is kept as unsolved.
ModelFrame KeptOutputs(const FrameOutputs& out, const ModelRoom& room) {
    ModelFrame kept;
    for (std::size_t p = 0; p < kPointCount; ++p) {
        kept.points[p] = out.pointSolved[p] ? room.ToRoom(out.points[p]) : Vec3::Zero();
        kept.pointSolved[p] = out.pointSolved[p] && kept.points[p].allFinite();
    }
    for (std::size_t a = 0; a < kAngleCount; ++a) {
        kept.angles[a] = out.angles[a];
        kept.angleSolved[a] = out.angleSolved[a] && kept.angles[a].allFinite();
    }
    return kept;
}

// The first pass: the model at every frame, its outputs kept, what the skeleton reads of it and
// every bone's length. False when cancelled.
bool SolveFrames(const TrialModel& model, unsigned threads, Progress progress,
                 std::vector<ModelFrame>& kept, std::vector<SkeletonInputs>& inputs,
                 std::vector<FrameLengths>& lengths) {
    const auto frames = static_cast<std::uint32_t>(model.trial.frames.size());
    kept.resize(frames);
    inputs.resize(frames);
    lengths.resize(frames);
    return ForEachFrameBlock(frames, threads, progress.Function(), [&] {
        return [&](std::uint32_t first, std::uint32_t end) {
            for (std::uint32_t f = first; f < end; ++f) {
                const MarkerFrame& markers = model.trial.frames[f];
                const FrameOutputs out = SolveFrame(markers, model.settings, model.progression);
                kept[f] = KeptOutputs(out, model.room);
                inputs[f] = ReadSkeletonInputs(out, markers, model.room);
                lengths[f] = MeasureModelFrame(inputs[f]);
            }
        };
    });
}

// The second pass: the skeleton posed at every frame. False when cancelled.
bool PoseFrames(const std::vector<SkeletonInputs>& inputs, const ModelBody& body, unsigned threads,
                Progress progress, CMotionData& motion, std::vector<JointFlags>& solved,
                std::vector<FrameMisses>& misses) {
    const auto frames = static_cast<std::uint32_t>(inputs.size());
    solved.assign(frames, {});
    misses.resize(frames);
    return ForEachFrameBlock(frames, threads, progress.Function(), [&] {
        return [&](std::uint32_t first, std::uint32_t end) {
            for (std::uint32_t f = first; f < end; ++f) {
                const PosedFrame pose = PoseOnModel(inputs[f], body);
                motion.rootPositions[f] = pose.root;
                for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
                    motion.Rotation(f, j) = pose.rotations[j];
                }
                solved[f] = pose.solved;
                for (std::size_t s = 0; s < 2; ++s) {
                    for (std::size_t k = 0; k < kCentreJointCount; ++k) {
                        const std::optional<double>& d = pose.centreDistance[s][k];
                        misses[f][s * kCentreJointCount + k] =
                            d ? static_cast<float>(*d) : std::numeric_limits<float>::quiet_NaN();
                    }
                }
            }
        };
    });
}

// Each joint unsolved at a frame takes its turn from the last frame that solved it (from the first
// one before any); the root goes with the pelvis. A joint never solved keeps the rest pose.
void HoldUnsolvedJoints(const std::vector<JointFlags>& solved, CMotionData& motion) {
    const std::uint32_t frames = motion.frameCount;
    for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
        std::optional<std::uint32_t> last;
        std::optional<std::uint32_t> firstSolved;
        for (std::uint32_t f = 0; f < frames; ++f) {
            if (solved[f][j]) {
                last = f;
                firstSolved = firstSolved ? firstSolved : last;
            } else if (last) {
                motion.Rotation(f, j) = motion.Rotation(*last, j);
                if (j == kHips) {
                    motion.rootPositions[f] = motion.rootPositions[*last];
                }
            }
        }
        if (!firstSolved) {
            continue;
        }
        for (std::uint32_t f = 0; f < *firstSolved; ++f) {
            motion.Rotation(f, j) = motion.Rotation(*firstSolved, j);
            if (j == kHips) {
                motion.rootPositions[f] = motion.rootPositions[*firstSolved];
            }
        }
    }
}

SolvedMask MaskOf(const std::vector<JointFlags>& solved) {
    std::vector<std::uint8_t> whole(solved.size());
    for (std::size_t f = 0; f < solved.size(); ++f) {
        whole[f] = solved[f].all() ? 1 : 0;
    }
    SolvedMask mask = SolvedMask::FromFrames(whole);
    for (std::size_t f = 0; f < solved.size(); ++f) {
        if (whole[f] != 0 || solved[f].none()) {
            continue;
        }
        for (std::size_t j = 0; j < kJointCount; ++j) {
            if (solved[f][j]) {
                mask.SetJoint(f, j, true, solved.size(), kJointCount);
            }
        }
    }
    return mask;
}

SkeletonMisses SumMisses(const std::vector<FrameMisses>& frames) {
    SkeletonMisses m;
    for (const FrameMisses& f : frames) {
        for (std::size_t s = 0; s < 2; ++s) {
            for (std::size_t k = 0; k < kCentreJointCount; ++k) {
                const double d = f[s * kCentreJointCount + k];
                if (!std::isnan(d)) {
                    m.squares[s][k] += d * d;
                    m.largest[s][k] = std::max(m.largest[s][k], d);
                    ++m.frames[s][k];
                }
            }
        }
    }
    return m;
}

bool SeenInSomeFrame(const MarkerTrial& trial, std::initializer_list<Marker> markers) {
    return std::any_of(trial.frames.begin(), trial.frames.end(), [&](const MarkerFrame& m) {
        return std::all_of(markers.begin(), markers.end(), [&m](Marker k) { return m.Has(k); });
    });
}

bool HasStartingMarkers(const MarkerTrial& trial) {
    return SeenInSomeFrame(trial, {Marker::LASI, Marker::RASI, Marker::SACR}) ||
           SeenInSomeFrame(trial, {Marker::LASI, Marker::RASI, Marker::LPSI, Marker::RPSI}) ||
           SeenInSomeFrame(trial, {Marker::C7, Marker::T10, Marker::CLAV, Marker::STRN});
}

Solution SolveGaitModel(const Capture& capture, const RoleMapping& mapping,
                        const ReconstructionSettings& settings, Progress& progress) {
    Solution solution;
    solution.method = std::string(GaitModelMethod().Name());
    const ModelRoom room = ModelRoomOf(capture);
    const std::vector<std::size_t> points = SubjectPoints(capture, mapping);
    const std::string subject = SubjectName(capture, points);
    MarkerTrial trial = TrialFromCapture(capture, points, room, settings.threads);
    const FileModelOutputs fileOutputs = FindFileModelOutputs(capture, points);
    Result<TrialParameters> gathered =
        GatherParameters({capture, room, points, fileOutputs, subject}, trial, settings.gaitModel);
    if (!gathered) {
        solution.status = gathered.GetStatus();
        return solution;
    }
    auto result = std::make_shared<GaitModelResult>();
    result->frameRate = trial.frameRate;
    result->units = capture.info.units.empty() ? "mm" : capture.info.units;
    result->unitsPerMillimetre = room.unitsPerMillimetre;
    result->parameters = gathered.Value().parameters;
    result->estimates = std::move(gathered.Value().estimates);
    result->staticTrial = std::move(gathered.Value().staticTrial);
    solution.notes = GaitModelNotes(*result);
    if (!HasStartingMarkers(trial)) {
        solution.status = Status::Failure(
            "The gait model finds no frame with the pelvis (LASI, RASI and SACR, or LASI, RASI, "
            "LPSI and RPSI) or the thorax (C7, T10, CLAV and STRN) recorded together.");
        return solution;
    }

    const TrialModel model{
        trial,
        MakeModelSettings(result->parameters, trial.unitsPerMillimetre),
        {ProgressionAxes(trial, Body::lower), ProgressionAxes(trial, Body::upper)},
        room};
    const auto frames = static_cast<std::uint32_t>(trial.frames.size());
    const unsigned threads = FrameThreads(settings.threads, frames);
    std::vector<SkeletonInputs> inputs;
    std::vector<FrameLengths> lengths;
    if (!SolveFrames(model, threads, progress.Stage(0.0, kSolvingShare), result->frames, inputs,
                     lengths)) {
        return solution;  // cancelled: no motion
    }
    trial = {};  // the markers are read: only what the skeleton reads of the model is kept
    const std::optional<ModelBody> body = BodyFromLengths(lengths);
    lengths = {};
    if (!body) {
        solution.status = Status::Failure(
            "The gait model solved no segment at any frame: the markers or the subject's "
            "parameters a segment needs are missing at every frame.");
        return solution;
    }
    BuildFigure(body->metrics, *solution.figure);
    if (!solution.motion->Allocate(frames, static_cast<std::uint32_t>(kJointCount)) ||
        frames == 0) {
        return solution;
    }
    solution.motion->frameRate = result->frameRate;
    std::vector<JointFlags> solved;
    std::vector<FrameMisses> misses;
    if (!PoseFrames(inputs, *body, threads, progress.Stage(kSolvingShare, 1.0), *solution.motion,
                    solved, misses)) {
        solution.motion->Clear();
        return solution;
    }
    inputs = {};
    HoldUnsolvedJoints(solved, *solution.motion);
    solution.solved = MaskOf(solved);
    solution.body = RightSideRecord(body->metrics);
    result->comparison = CompareWithFile(capture, room, fileOutputs, result->frames);
    solution.report = FormatGaitModelReport(*result, *body, SumMisses(misses), subject);
    solution.notes = GaitModelNotes(*result);
    // The figure is left at the last frame, as the other methods leave it.
    ApplyMotionFrame(*solution.figure, *solution.motion, solution.motion->frameCount - 1);
    solution.gaitModel = std::move(result);
    return solution;
}

}  // namespace

bool IsPlugInGaitMapping(const RoleMapping& mapping) {
    return mapping.name == "plug-in-gait" || mapping.name == "plug-in-gait-markers";
}

bool HasGaitModelLabels(const Capture& capture, const RoleMapping& mapping) {
    std::bitset<cgm::kMarkerCount> labelled;
    for (const std::size_t k : cgm::SubjectPoints(capture, mapping)) {
        if (capture.points.IsPosition(k)) {
            if (const std::optional<cgm::Marker> marker =
                    cgm::MarkerFromLabel(capture.points.Name(k))) {
                labelled.set(static_cast<std::size_t>(*marker));
            }
        }
    }
    const auto all = [&labelled](std::initializer_list<cgm::Marker> markers) {
        return std::all_of(markers.begin(), markers.end(), [&labelled](cgm::Marker m) {
            return labelled[static_cast<std::size_t>(m)];
        });
    };
    return all({cgm::Marker::LASI, cgm::Marker::RASI, cgm::Marker::SACR}) ||
           all({cgm::Marker::LASI, cgm::Marker::RASI, cgm::Marker::LPSI, cgm::Marker::RPSI}) ||
           all({cgm::Marker::C7, cgm::Marker::T10, cgm::Marker::CLAV, cgm::Marker::STRN});
}

Solution CGaitModelMethod::Solve(const Capture& capture, const RoleMapping& mapping,
                                 const ReconstructionSettings& settings, Progress& progress) const {
    // A hostile file may name millions of frames of a few markers: the model's per-frame storage
    // is refused, with a message, when the memory cannot be had.
    try {
        return SolveGaitModel(capture, mapping, settings, progress);
    } catch (const std::bad_alloc&) {
        Solution solution;
        solution.method = std::string(Name());
        solution.status =
            Status::Failure("The gait model cannot have the memory it needs for the take's " +
                            std::to_string(capture.points.FrameCount()) + " frames.");
        return solution;
    }
}

}  // namespace kinovo
