#include "core/take_loading.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/io/file_bytes.h"
#include "core/io/marker_file.h"
#include "core/load_progress.h"
#include "core/mapping/built_in_mappings.h"
#include "core/mapping/label_matching.h"
#include "core/mapping/mapped_markers.h"
#include "core/mapping/mapping_choice.h"
#include "core/mapping/skin_convention.h"
#include "core/refined/refined_method.h"

namespace kinovo {

namespace {

// What reading the source gave: the file's markers, and whether they are a take text's (whose
// names are already Kinovo's).
struct ReadMarkers {
    MarkerData data;
    bool takeText = false;
    MarkerData takeTextOthers;  // read apart from a take text's roles (TakeTextMarkers::rolesApart)
};

// The share of a load's time its reading takes; the rest is solving.
constexpr double kReadingShare = 0.5;

// Reads the source, telling progress how the reading of a take text or a TRC file goes (a C3D
// file is read in one step).
Result<ReadMarkers> ReadSource(const TakeSource& source, const CaptureReadOptions& options,
                               const std::function<bool(double)>& progress) {
    const TextProgress told = [&progress](std::size_t, std::size_t, double fraction) {
        return progress(fraction);
    };
    if (source.takeId) {
        TakeTextReading reading = ReadTake(source, options.takeTextMarkers, told, options.threads);
        if (!reading.result) {
            // A built-in take misses no marker; that failure stays silent.
            const bool silent = reading.result.status == TakeLoadStatus::missingMarker;
            return Status::Failure(silent ? std::string() : reading.result.Message());
        }
        return ReadMarkers{std::move(reading.data), true, std::move(reading.others)};
    }
    Result<FileBytes> file = FileBytes::Read(source.path);
    if (!file) {
        return file.GetStatus();
    }
    // An hour-long take text need not stay in memory while its samples fill.
    const FileBytes& bytes = file.Value();
    MarkerFileReading reading =
        ReadMarkerFile(bytes.Bytes(), options, GivingBackPassedBytes(bytes, told));
    // A file that changed while it was read gave a mixture: none of it is kept.
    if (const Status unchanged = bytes.CheckUnchanged(); !unchanged) {
        return unchanged;
    }
    if (!reading.data) {
        return reading.data.GetStatus();
    }
    return ReadMarkers{std::move(reading.data).Value(), reading.kind == MarkerFileKind::takeText,
                       std::move(reading.takeTextOthers)};
}

// The mapping the options ask for: a built-in by name, else a mapping file; or, when none is
// asked for, the built-in that gives most roles from the file's labels.
Result<MarkerMappingChoice> ChooseMapping(const MarkerData& data, const std::string& asked) {
    if (asked.empty()) {
        return ChooseMarkerMapping(data.Names());
    }
    Result<MarkerMapping> mapping = FindBuiltInMarkerMapping(asked);
    if (!mapping) {
        std::error_code error;
        if (!std::filesystem::exists(asked, error)) {
            return Status::Failure("\"" + asked +
                                   "\" is neither a built-in mapping nor a mapping file.");
        }
        mapping = LoadMarkerMappingFile(asked);
        if (!mapping) {
            return mapping.GetStatus();
        }
    }
    MarkerMappingChoice choice;
    choice.missingRoles = MissingRoles(mapping.Value(), data.Names());
    choice.mapping = std::move(mapping).Value();
    return choice;
}

// The markers no role is read from directly (a role given as one of the file's labels itself).
std::vector<std::size_t> MarkersBesideTheRoles(const MarkerData& data,
                                               const MarkerMapping* mapping) {
    std::vector<bool> direct(data.MarkerCount(), false);
    for (int k = 0; k < kMarkerCount; ++k) {
        const std::string_view role = MarkerName(static_cast<MarkerId>(k));
        if (mapping == nullptr) {
            if (const auto found = data.FindMarker(role)) {
                direct[*found] = true;
            }
            continue;
        }
        const MappingEntry* entry = mapping->Find(role);
        if (entry != nullptr && entry->terms.size() == 1) {
            if (const auto found = FindFileLabel(data.Names(), entry->terms.front().label)) {
                direct[*found] = true;
            }
        }
    }
    std::vector<std::size_t> others;
    for (std::size_t k = 0; k < direct.size(); ++k) {
        if (!direct[k]) {
            others.push_back(k);
        }
    }
    return others;
}

std::vector<std::size_t> RolesIn(const MarkerData& data) {
    std::vector<std::size_t> roles;
    for (int k = 0; k < kMarkerCount; ++k) {
        if (const auto found = data.FindMarker(MarkerName(static_cast<MarkerId>(k)))) {
            roles.push_back(*found);
        }
    }
    return roles;
}

// The method asked for; without one, the refined method for markers on the skin, else the classic.
const IReconstructionMethod& ChooseMethod(const TakeLoadOptions& options, bool jointsOnSkin,
                                          TakeSummary& summary) {
    if (options.method != nullptr) {
        return *options.method;
    }
    summary.methodChosen = jointsOnSkin;
    return jointsOnSkin ? static_cast<const IReconstructionMethod&>(RefinedMethod())
                        : ClassicMethod();
}

// The classic method solves the take when it has every role and a frame to solve; otherwise it
// stays markers only. With rolesInTableOnly, the roles' marker data is let go once the table
// holds them, before the motion is made: the take holds them once, not twice.
void ReconstructClassic(const IReconstructionMethod& method, const TakeLoadOptions& options,
                        bool rolesInTableOnly, std::function<bool(double)> progress,
                        LoadedTake& take) {
    if (!take.summary.missingRoles.empty()) {
        return;
    }
    auto table = std::make_unique<CMatrix>();
    if (!BuildMarkerTable(*table, *take.kinovoMarkers)) {
        return;
    }
    const SolvableFrames found = FindSolvableFrames(*take.kinovoMarkers);
    take.summary.unsolvedFrames = take.kinovoMarkers->FrameCount() - found.count;
    if (found.count == 0) {
        return;
    }
    // Every frame solvable, as in every take text: the method needs no mask.
    std::vector<std::uint8_t> solvable;
    if (found.count < found.solvable.size()) {
        solvable.assign(found.solvable.begin(), found.solvable.end());
    }
    if (rolesInTableOnly) {
        take.kinovoMarkers.reset();
        take.roleMarkers.clear();
    }
    ReconstructionInput input{*table,          take.kinovoMarkers.get(), solvable,
                              options.threads, std::move(progress),      options.settings};
    take.body = method.Reconstruct(input, *take.figure, *take.motion);
    take.table = std::move(table);
    take.summary.method = std::string(method.Name());
}

// The refined method finds the joint centres from whatever markers the set has, so a missing role
// does not stop it; it says why when the markers fall short. The table of roles is kept only when
// it is whole, as the classic method keeps it.
void ReconstructRefined(const TakeLoadOptions& options, std::function<bool(double)> progress,
                        LoadedTake& take) {
    auto table = std::make_unique<CMatrix>();
    if (!BuildMarkerTable(*table, *take.kinovoMarkers)) {
        return;
    }
    ReconstructionInput input{*table,          take.kinovoMarkers.get(), {},
                              options.threads, std::move(progress),      options.settings};
    const RefinedOutcome outcome = RefinedMethod().Run(input, *take.figure, *take.motion);
    if (!outcome.status) {
        take.summary.methodFailure = outcome.status.Message();
        return;
    }
    const CMotionData& motion = *take.motion;
    take.summary.unsolvedFrames = static_cast<std::size_t>(
        std::count(motion.solved.begin(), motion.solved.end(), std::uint8_t{0}));
    take.body = outcome.metrics;
    take.summary.method = std::string(RefinedMethod().Name());
    if (motion.IsEmpty()) {
        return;  // cancelled: nothing was solved to report on
    }
    take.report = outcome.report;
    if (take.summary.missingRoles.empty()) {
        take.table = std::move(table);
    }
}

void Reconstruct(const TakeLoadOptions& options, bool jointsOnSkin, bool rolesInTableOnly,
                 std::function<bool(double)> progress, LoadedTake& take) {
    take.figure = std::make_unique<CFigure>();
    take.motion = std::make_unique<CMotionData>();
    const IReconstructionMethod& method = ChooseMethod(options, jointsOnSkin, take.summary);
    if (&method == &RefinedMethod()) {
        ReconstructRefined(options, std::move(progress), take);
    } else {
        ReconstructClassic(method, options, rolesInTableOnly, std::move(progress), take);
    }
}

}  // namespace

Result<LoadedTake> LoadTake(const TakeSource& source, const TakeLoadOptions& options) {
    CLoadProgress progress(options.progress, options.stop);
    CaptureReadOptions capture = options.capture;
    capture.threads = options.threads;
    // The refined method reads every marker of a take text under one marker data.
    if (capture.takeTextMarkers == TakeTextMarkers::rolesApart &&
        options.method == &RefinedMethod()) {
        capture.takeTextMarkers = TakeTextMarkers::all;
    }
    Result<ReadMarkers> read = ReadSource(source, capture, progress.Stage(0.0, kReadingShare));
    if (progress.Cancelled()) {
        return Status::Failure(std::string(kCancelledLoadMessage));
    }
    if (!read) {
        return read.GetStatus();
    }
    LoadedTake take;
    bool jointsOnSkin = false;
    MarkerData& data = read.Value().data;
    take.summary.capture = data.info;
    take.summary.frameRate = data.FrameRate();
    take.summary.frames = data.FrameCount();
    take.summary.markers = data.MarkerCount();
    bool rolesInTableOnly = false;
    if (read.Value().takeText) {
        // A take text names its markers as Kinovo does: nothing to map, and no gap to fill.
        auto markers = std::make_shared<const MarkerData>(std::move(data));
        take.summary.mapping = "kinovo";
        take.roleMarkers = RolesIn(*markers);
        take.kinovoMarkers = markers;
        take.markers = markers;
        if (capture.takeTextMarkers == TakeTextMarkers::rolesApart) {
            MarkerData& others = read.Value().takeTextOthers;
            take.summary.markers += others.MarkerCount();
            take.markers = std::make_shared<const MarkerData>(std::move(others));
            rolesInTableOnly = true;
        }
        take.otherMarkers = MarkersBesideTheRoles(*take.markers, nullptr);
    } else {
        // Gaps are filled in the file's own markers, so a combination of several of them is
        // whole wherever each one's short gaps are.
        take.summary.filledSamples = FillGaps(data, options.fillSeconds);
        Result<MarkerMappingChoice> choice = ChooseMapping(data, options.mapping);
        if (!choice) {
            return choice.GetStatus();
        }
        Result<MappedMarkers> mapped = ApplyMarkerMapping(choice.Value().mapping, data);
        if (!mapped) {
            return mapped.GetStatus();
        }
        take.summary.mapping = choice.Value().mapping.name;
        take.summary.mappingChosen = options.mapping.empty();
        jointsOnSkin = PlacesJointsOnSkin(choice.Value().mapping);
        take.summary.missingRoles = mapped.Value().missingRoles;
        take.otherMarkers = MarkersBesideTheRoles(data, &choice.Value().mapping);
        auto kinovo = std::make_shared<const MarkerData>(std::move(mapped.Value().data));
        take.roleMarkers = RolesIn(*kinovo);
        take.kinovoMarkers = kinovo;
        take.markers = std::make_shared<const MarkerData>(std::move(data));
    }
    if (!progress.Tell(kReadingShare)) {
        return Status::Failure(std::string(kCancelledLoadMessage));
    }
    Reconstruct(options, jointsOnSkin, rolesInTableOnly, progress.Stage(kReadingShare, 1.0), take);
    if (!progress.Tell(1.0)) {
        return Status::Failure(std::string(kCancelledLoadMessage));
    }
    return take;
}

bool IsCancelledLoad(const Status& status) {
    return !status && status.Message() == kCancelledLoadMessage;
}

std::string RoleNames(const std::vector<MarkerId>& roles) {
    std::string names;
    for (const MarkerId role : roles) {
        names += (names.empty() ? "" : ", ") + std::string(MarkerName(role));
    }
    return names;
}

std::string DescribeTake(const TakeSummary& summary) {
    std::string text;
    char line[256];
    const auto add = [&text](const std::string& name, const std::string& value) {
        text += name + ": " + value + "\n";
    };
    add("Format", summary.capture.format);
    if (!summary.capture.software.empty()) {
        add("Software", summary.capture.software);
    }
    std::snprintf(line, sizeof line, "%g frames per second", summary.frameRate);
    add("Rate", line);
    add("Frames", std::to_string(summary.frames));
    add("Markers", std::to_string(summary.markers));
    add("Units", summary.capture.units);
    add("Up axis", std::string(1, summary.capture.upAxis));
    add("Mapping", summary.mapping + (summary.mappingChosen ? " (chosen by the labels)" : ""));
    if (!summary.missingRoles.empty()) {
        add("Missing roles", RoleNames(summary.missingRoles));
    }
    add("Samples filled", std::to_string(summary.filledSamples));
    add("Frames unsolved", std::to_string(summary.unsolvedFrames));
    if (summary.method.empty()) {
        add("Method", summary.methodFailure.empty() ? "none: markers only"
                                                    : "none: " + summary.methodFailure);
    } else {
        add("Method",
            summary.method +
                (summary.methodChosen ? " (chosen: the marker set has no joint centres)" : ""));
    }
    for (const std::string& note : summary.capture.notes) {
        add("Note", note);
    }
    return text;
}

}  // namespace kinovo
