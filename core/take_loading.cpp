#include "core/take_loading.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/io/capture_readers.h"
#include "core/io/file_bytes.h"
#include "core/io/take_text_reader.h"
#include "core/mapping/built_in_mappings.h"
#include "core/mapping/mapping_choice.h"
#include "core/progress.h"
#include "core/unsolved_gaps.h"

namespace kinovo {

namespace {

// The share of a load's time its reading takes; the rest is solving.
constexpr double kReadingShare = 0.5;

// Reads the source into a capture, telling progress how the reading of a take text or a TRC file
// goes (a C3D file is read in one step).
Result<Capture> ReadSource(const TakeSource& source, const CaptureReadOptions& options,
                           Progress progress) {
    const TextProgress told = [progress](std::size_t, std::size_t, double fraction) mutable {
        return progress.Tell(fraction);
    };
    if (source.takeId) {
        TakeTextReading reading = ReadTake(source, TakeTextMarkers::all, told, options.threads);
        if (!reading.result) {
            // A built-in take misses no marker; that failure stays silent.
            const bool silent = reading.result.status == TakeLoadStatus::missingMarker;
            return Status::Failure(silent ? std::string() : reading.result.Message());
        }
        return TakeTextCapture(std::move(reading.data));
    }
    Result<FileBytes> file = FileBytes::Read(source.path);
    if (!file) {
        return file.GetStatus();
    }
    // An hour-long take text need not stay in memory while its samples fill.
    const FileBytes& bytes = file.Value();
    return ReadCapture(bytes.Bytes(), source.path, options, GivingBackPassedBytes(bytes, told));
}

// The mapping the options ask for: a built-in by name, else a mapping file; or, when none is
// asked for, the built-in that gives most roles from the file's labels.
Result<MarkerMappingChoice> ChooseMapping(const std::vector<std::string>& labels,
                                          const std::string& asked) {
    if (asked.empty()) {
        return ChooseMarkerMapping(labels);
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
    choice.missingRoles = MissingRoles(mapping.Value(), labels);
    choice.mapping = std::move(mapping).Value();
    return choice;
}

// Reads the capture's points as Kinovo's markers: a take text's are already, a capture file's go
// through the mapping the options ask for or the labels choose.
Result<RoleMapping> MapPoints(const Capture& capture, const TakeLoadOptions& options,
                              TakeSummary& summary) {
    if (capture.kinovoNames) {
        summary.mapping = "kinovo";
        return OwnNamesMapping(capture.points);
    }
    Result<MarkerMappingChoice> choice =
        ChooseMapping(PositionLabels(capture.points), options.mapping);
    if (!choice) {
        return choice.GetStatus();
    }
    RoleMapping mapping = ApplyMarkerMapping(choice.Value().mapping, capture.points);
    summary.mapping = mapping.name;
    summary.mappingChosen = options.mapping.empty();
    summary.missingRoles = mapping.missingRoles;
    return mapping;
}

void Summarise(const Solution& solution, TakeSummary& summary) {
    summary.unsolvedFrames = solution.solved.UnsolvedFrameCount();
    if (solution.status) {
        summary.method = solution.method;
    } else {
        summary.methodReason.clear();
        summary.methodFailure = solution.status.Message();
    }
}

}  // namespace

Result<LoadedTake> LoadTake(const TakeSource& source, const TakeLoadOptions& options) {
    Progress progress(options.progress, options.stop);
    CaptureReadOptions reading = options.capture;
    reading.threads = options.threads;
    Result<Capture> read = ReadSource(source, reading, progress.Stage(0.0, kReadingShare));
    if (progress.Cancelled()) {
        return Status::Failure(std::string(kCancelledLoadMessage));
    }
    if (!read) {
        return read.GetStatus();
    }
    LoadedTake take;
    Capture& capture = read.Value();
    TakeSummary& summary = take.summary;
    // Gaps are filled in the file's own markers, so a combination of several of them is whole
    // wherever each one's short gaps are. A take text names its markers as Kinovo does and has
    // no gap to fill.
    if (!capture.kinovoNames) {
        summary.filledSamples = FillGaps(capture.points, options.fillSeconds);
    }
    summary.capture = capture.info;
    summary.frameRate = capture.points.FrameRate();
    summary.frames = capture.points.FrameCount();
    summary.markers = capture.points.PositionCount();
    take.capture = std::make_shared<const Capture>(std::move(capture));

    Result<RoleMapping> mapped = MapPoints(*take.capture, options, summary);
    if (!mapped) {
        return mapped.GetStatus();
    }
    take.mapping = std::move(mapped).Value();
    take.roles = RoleMarkers(take.mapping);
    take.others = MarkersBesideTheRoles(take.capture->points, take.mapping);
    if (!progress.Tell(kReadingShare)) {
        return Status::Failure(std::string(kCancelledLoadMessage));
    }

    const IReconstructionMethod* method = options.method;
    if (method == nullptr) {
        const MethodChoice choice = ChooseReconstructionMethod(*take.capture, take.mapping);
        method = choice.method;
        summary.methodReason = choice.reason;
    }
    ReconstructionSettings settings = options.settings;
    settings.threads = options.threads;
    Progress solving = progress.Stage(kReadingShare, 1.0);
    take.solution = method->Solve(*take.capture, take.mapping, settings, solving);
    if (!progress.Tell(1.0)) {
        return Status::Failure(std::string(kCancelledLoadMessage));
    }
    Summarise(take.solution, summary);
    summary.gapFrames = MaxGapFrames(options.fillSeconds, summary.frameRate, summary.frames);
    if (take.HasMotion()) {
        const CMotionData& motion = *take.solution.motion;
        const UnsolvedGaps gaps = FindUnsolvedGaps(take.solution.solved, motion.frameCount,
                                                   motion.jointCount, summary.gapFrames);
        summary.interpolatedFrames = gaps.interpolatedFrames;
        summary.heldFrames = gaps.heldFrames;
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
    if (summary.interpolatedFrames + summary.heldFrames > 0) {
        add("Unsolved frames in BVH", std::to_string(summary.interpolatedFrames) +
                                          " interpolated, " + std::to_string(summary.heldFrames) +
                                          " held");
    }
    if (summary.method.empty()) {
        add("Method", summary.methodFailure.empty() ? "none: markers only"
                                                    : "none: " + summary.methodFailure);
    } else {
        add("Method",
            summary.method +
                (summary.methodReason.empty() ? "" : " (chosen: " + summary.methodReason + ")"));
    }
    for (const std::string& note : summary.capture.notes) {
        add("Note", note);
    }
    return text;
}

}  // namespace kinovo
