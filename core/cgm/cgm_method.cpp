#include "core/cgm/cgm_method.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

#include "core/cgm/capture_trial.h"
#include "core/cgm/cgm_model.h"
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

// The skeleton's distance from the model's centres over the take, per side and joint.
struct CentreMisses {
    std::array<std::array<double, kCentreJointCount>, 2> squares{};
    std::array<std::array<double, kCentreJointCount>, 2> largest{};
    std::array<std::array<std::size_t, kCentreJointCount>, 2> frames{};
};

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

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

CentreMisses SumMisses(const std::vector<FrameMisses>& frames) {
    CentreMisses m;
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

// How many frames the model solved each segment at.
std::string SegmentCounts(const std::vector<ModelFrame>& frames) {
    constexpr std::pair<Point, const char*> kShown[] = {
        {Point::LFEP, "LFEP"}, {Point::LFEO, "LFEO"}, {Point::LTIO, "LTIO"}, {Point::LFOO, "LFOO"},
        {Point::RFEP, "RFEP"}, {Point::RFEO, "RFEO"}, {Point::RTIO, "RTIO"}, {Point::RFOO, "RFOO"},
        {Point::TRXO, "TRXO"}, {Point::HEDO, "HEDO"}, {Point::LCLO, "LCLO"}, {Point::LHUO, "LHUO"},
        {Point::LRAO, "LRAO"}, {Point::LHNO, "LHNO"}, {Point::RCLO, "RCLO"}, {Point::RHUO, "RHUO"},
        {Point::RRAO, "RRAO"}, {Point::RHNO, "RHNO"}};
    std::string text;
    for (const auto& shown : kShown) {
        const Point point = shown.first;
        const char* name = shown.second;
        const auto count = std::count_if(frames.begin(), frames.end(),
                                         [point](const ModelFrame& f) { return f.Has(point); });
        if (!text.empty()) {
            text += ' ';
        }
        text += name;
        text += ' ';
        text += std::to_string(count);
    }
    return text;
}

std::string MakeReport(const GaitModelResult& result, const ModelBody& body,
                       const CentreMisses& misses, const std::string& subject) {
    std::string text = "Conventional Gait Model (Plug-in Gait, CGM 1.0)";
    text += subject.empty() ? "\n" : ", subject " + subject + "\n";
    text += "Frames: " + std::to_string(result.frames.size()) +
            "; frames each centre was solved at: " + SegmentCounts(result.frames) + "\n";
    text += "Subject parameters (" + CountSources(result.parameters) + "):\n";
    for (const std::string& line : DescribeParameters(result.parameters)) {
        text += "  " + line + "\n";
    }
    if (!result.staticTrial.empty()) {
        text += "Static trial:\n";
        for (const std::string& line : result.staticTrial) {
            text += "  " + line + "\n";
        }
    }
    if (!result.estimates.empty()) {
        text += "Estimated:\n";
        for (const std::string& line : result.estimates) {
            text += "  " + line + "\n";
        }
    }
    text += FormatComparison(result.comparison);
    const SidedBodyMetrics& b = body.metrics;
    text += "Skeleton, each bone the median over the take of its length on the model (cm";
    text += body.measured.all() ? "):\n"
                                : "; bones the model never measured are shares of a height of " +
                                      Format("%.1f", body.height) + " cm):\n";
    text += "  abdomen " + Format("%.2f", b.abdomenLength) + ", chest " +
            Format("%.2f", b.chestLength) + ", head " + Format("%.2f", b.headLength) + "\n";
    for (int s = 0; s < 2; ++s) {
        const LimbMetrics& l = s == 0 ? b.left : b.right;
        text += std::string(s == 0 ? "  left" : "  right") + ": collar " +
                Format("%.2f", std::abs(l.shoulderOffset.x)) + ", upper arm " +
                Format("%.2f", l.upperArmLength) + ", forearm " + Format("%.2f", l.forearmLength) +
                ", hand " + Format("%.2f", l.handLength) + ", thigh " +
                Format("%.2f", l.thighLength) + ", shin " + Format("%.2f", l.shinLength) +
                ", foot " + Format("%.2f", l.footLength) + "\n";
    }
    text += "Skeleton's joints from the model's centres, RMS / largest (cm):\n";
    constexpr const char* kJointNames[kCentreJointCount] = {"hip",      "knee",  "ankle",
                                                            "shoulder", "elbow", "wrist"};
    for (int s = 0; s < 2; ++s) {
        std::string line;
        for (std::size_t k = 0; k < kCentreJointCount; ++k) {
            if (misses.frames[s][k] == 0) {
                continue;
            }
            line += (line.empty() ? "" : ", ") + std::string(kJointNames[k]) + " " +
                    Format("%.3f / %.3f", std::sqrt(misses.squares[s][k] / misses.frames[s][k]),
                           misses.largest[s][k]);
        }
        if (!line.empty()) {
            text += std::string(s == 0 ? "  left: " : "  right: ") + line + "\n";
        }
    }
    return text;
}

// The lines --info adds: the parameters' sources, each estimate, the static trial, and the
// comparison with the file's outputs.
std::vector<std::string> MakeNotes(const GaitModelResult& result) {
    std::vector<std::string> notes;
    notes.push_back("Subject parameters: " + CountSources(result.parameters));
    for (const std::string& line : result.estimates) {
        notes.push_back("Estimated: " + line);
    }
    for (const std::string& line : result.staticTrial) {
        notes.push_back("Static trial: " + line);
    }
    for (const OutputAgreement& a : result.comparison.centres) {
        notes.push_back("Against the file's " + a.name + ": " + Format("%.4f cm RMS", a.rms) +
                        " (" + std::to_string(a.frames) + " frames)");
    }
    for (const OutputAgreement& a : result.comparison.angles) {
        notes.push_back("Against the file's " + a.name + ": " +
                        Format("%.4f %.4f %.4f deg RMS", a.componentRms[0], a.componentRms[1],
                               a.componentRms[2]) +
                        " (" + std::to_string(a.frames) + " frames)");
    }
    return notes;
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

}  // namespace

namespace {
Solution SolveGaitModel(const Capture& capture, const RoleMapping& mapping,
                        const ReconstructionSettings& settings, Progress& progress);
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

namespace {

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
    solution.notes = MakeNotes(*result);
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
            "The gait model solved no segment at any frame: its markers or the subject's "
            "parameters are missing (see --info).");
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
    solution.body = ClassicRecord(body->metrics);
    result->comparison = CompareWithFile(capture, room, fileOutputs, result->frames);
    solution.report = MakeReport(*result, *body, SumMisses(misses), subject);
    solution.notes = MakeNotes(*result);
    // The figure is left at the last frame, as the other methods leave it.
    ApplyMotionFrame(*solution.figure, *solution.motion, solution.motion->frameCount - 1);
    solution.gaitModel = std::move(result);
    return solution;
}

}  // namespace

}  // namespace kinovo
