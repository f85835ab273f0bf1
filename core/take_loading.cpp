#include "core/take_loading.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/io/capture_readers.h"
#include "core/io/file_bytes.h"
#include "core/io/take_text_reader.h"
#include "core/landmarks/marker_set_recognition.h"
#include "core/landmarks/virtual_points.h"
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
            return silent ? Status::Silent() : reading.result.failure;
        }
        return TakeTextCapture(std::move(reading.data));
    }
    Result<FileBytes> file = FileBytes::Read(source.path);
    if (!file) {
        return file.GetStatus();
    }
    // An hour-long take text need not stay in memory while its samples fill.
    const FileBytes& bytes = file.Value();
    Result<Capture> capture =
        ReadCapture(bytes.Bytes(), source.path, options, GivingBackPassedBytes(bytes, told));
    // A file that changed while it was read gave a mixture: none of it is kept.
    if (const Status unchanged = bytes.CheckUnchanged(); !unchanged) {
        return unchanged;
    }
    return capture;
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
            return Status::Failure(MessageId::mappingNeither, asked);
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

// The mapping file the user assigned to these labels, where no mapping is asked for and one was
// assigned; one that does not load is passed over, and the summary says why.
std::optional<MarkerMapping> AssignedMapping(const std::vector<std::string>& labels,
                                             const TakeLoadOptions& options, TakeSummary& summary) {
    if (!options.mapping.empty() || !options.assignedMapping) {
        return std::nullopt;
    }
    const std::string path = options.assignedMapping(labels);
    if (path.empty()) {
        return std::nullopt;
    }
    Result<MarkerMapping> mapping = LoadMarkerMappingFile(path);
    if (!mapping) {
        summary.assignedMappingFailure = mapping.GetStatus().GetMessage();
        return std::nullopt;
    }
    summary.assignedMapping = path;
    return std::move(mapping).Value();
}

// One body's mapping: the subject it is (its label prefix) and how its points read as Kinovo's
// markers.
struct MappedBody {
    std::string subject;
    RoleMapping mapping;
};

std::string SubjectList(const std::vector<landmarks::RecognisedSubject>& subjects) {
    std::string list;
    for (const landmarks::RecognisedSubject& s : subjects) {
        list +=
            (list.empty() ? "" : ", ") + (s.subject.empty() ? std::string("(unnamed)") : s.subject);
    }
    return list;
}

// Reads the capture's points as Kinovo's markers, one body per subject: a take text's are
// Kinovo's already, a mapping asked for (or assigned by hand to the labels) reads one body, and
// otherwise the file's landmarks are recognised per subject (the one asked for, or every one, the
// one with most markers first). The first body's mapping goes into the summary.
Result<std::vector<MappedBody>> MapBodies(const Capture& capture, const TakeLoadOptions& options,
                                          TakeSummary& summary) {
    std::vector<MappedBody> bodies;
    if (capture.kinovoNames) {
        summary.mapping = "kinovo";
        bodies.push_back({"", OwnNamesMapping(capture.points)});
        return bodies;
    }
    const std::vector<std::string> labels = PositionLabels(capture.points);
    if (std::optional<MarkerMapping> assigned = AssignedMapping(labels, options, summary)) {
        bodies.push_back({"", ApplyMarkerMapping(*assigned, capture.points)});
    } else if (!options.mapping.empty()) {
        Result<MarkerMappingChoice> choice = ChooseMapping(labels, options.mapping);
        if (!choice) {
            return choice.GetStatus();
        }
        bodies.push_back({"", ApplyMarkerMapping(choice.Value().mapping, capture.points)});
    } else {
        // The file's landmarks choose, whatever convention names them.
        const landmarks::MarkerSetRecognition recognised = landmarks::RecogniseMarkerSet(labels);
        summary.markerSet = recognised.report;
        std::vector<const landmarks::RecognisedSubject*> chosen;
        if (!options.subject.empty()) {
            for (const landmarks::RecognisedSubject& s : recognised.subjects) {
                if (s.subject == options.subject) {
                    chosen.push_back(&s);
                }
            }
            if (chosen.empty()) {
                return Status::Failure(MessageId::subjectMissing, options.subject,
                                       recognised.subjects.empty()
                                           ? MessageArg(MakeMessage(MessageId::subjectsNone))
                                           : MessageArg(SubjectList(recognised.subjects)));
            }
        } else if (const landmarks::RecognisedSubject* main = recognised.Main()) {
            chosen.push_back(main);
            for (const landmarks::RecognisedSubject& s : recognised.subjects) {
                if (&s != main) {
                    chosen.push_back(&s);
                }
            }
        }
        if (chosen.empty()) {
            summary.mapping = "none (no marker set recognised)";
            bodies.push_back({"", ApplyMarkerMapping(MarkerMapping{}, capture.points)});
            summary.missingRoles = bodies.front().mapping.missingRoles;
            return bodies;
        }
        for (const landmarks::RecognisedSubject* s : chosen) {
            bodies.push_back({s->subject, ApplyMarkerMapping(s->mapping, capture.points)});
            summary.subjects.push_back(s->subject);
        }
        summary.mappingChosen = true;
        summary.missingParts = chosen.front()->missing;
    }
    summary.mapping = bodies.front().mapping.name;
    summary.missingRoles = bodies.front().mapping.missingRoles;
    return bodies;
}

// The static trial the options name, read as the take is (its short gaps filled too), for the
// methods that calibrate from one.
Status ReadStaticTrial(const TakeLoadOptions& options, const CaptureReadOptions& reading,
                       GaitModelSettings& settings) {
    if (options.staticTrial.empty()) {
        return Status::Ok();
    }
    Result<Capture> read = ReadSource(TakeSource::File(options.staticTrial), reading, Progress());
    if (!read) {
        return Status::Failure("The static trial \"" + options.staticTrial +
                               "\" cannot be used: " + read.Message());
    }
    FillGaps(read.Value().points, options.fillSeconds);
    settings.staticTrial = std::make_shared<const Capture>(std::move(read).Value());
    settings.staticTrialName = options.staticTrial;
    return Status::Ok();
}

void Summarise(const Solution& solution, TakeSummary& summary) {
    // A frame solved in part (a lower-body set's) is posed; one with no joint solved is not.
    summary.unsolvedFrames = solution.solved.UnsolvedFrameCount();
    if (solution.HasMotion() && summary.unsolvedFrames > 0) {
        summary.unsolvedFrames = 0;
        for (std::size_t f = 0; f < solution.motion->frameCount; ++f) {
            summary.unsolvedFrames += solution.solved.IsSolved(f, 0) ? 0 : 1;
        }
    }
    summary.methodNotes = solution.notes;
    if (solution.status) {
        summary.method = solution.method;
    } else {
        summary.methodReason = {};
        summary.methodFailure = solution.status.GetMessage();
    }
}

}  // namespace

Result<LoadedTake> LoadTake(const TakeSource& source, const TakeLoadOptions& options) {
    Progress progress(options.progress, options.stop);
    CaptureReadOptions reading = options.capture;
    reading.threads = options.threads;
    Result<Capture> read = ReadSource(source, reading, progress.Stage(0.0, kReadingShare));
    if (progress.Cancelled()) {
        return CancelledLoad();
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
        // Joint centres and segment frames a model wrote are no markers on the skin.
        landmarks::MarkVirtualPoints(capture);
        summary.filledSamples = FillGaps(capture.points, options.fillSeconds);
    }
    summary.capture = capture.info;
    summary.frameRate = capture.points.FrameRate();
    summary.frames = capture.points.FrameCount();
    summary.markers = capture.points.PositionCount();
    take.capture = std::make_shared<const Capture>(std::move(capture));

    Result<std::vector<MappedBody>> mapped = MapBodies(*take.capture, options, summary);
    if (!mapped) {
        return mapped.GetStatus();
    }
    std::vector<MappedBody>& bodies = mapped.Value();
    take.subject = bodies.front().subject;
    take.mapping = std::move(bodies.front().mapping);
    std::vector<const RoleMapping*> mappings = {&take.mapping};
    for (std::size_t b = 1; b < bodies.size(); ++b) {
        take.otherBodies.push_back({bodies[b].subject, std::move(bodies[b].mapping), {}, {}});
    }
    for (LoadedBody& body : take.otherBodies) {
        body.roles = RoleMarkers(body.mapping);
        mappings.push_back(&body.mapping);
    }
    take.roles = RoleMarkers(take.mapping);
    take.others = MarkersBesideTheRoles(take.capture->points, mappings);
    if (!progress.Tell(kReadingShare)) {
        return CancelledLoad();
    }

    // Each body is solved on its own, with the method asked for or the one its mapping calls for;
    // the solving's share of the progress is split between them.
    ReconstructionSettings settings = options.settings;
    settings.threads = options.threads;
    if (Status read = ReadStaticTrial(options, reading, settings.gaitModel); !read) {
        return read;
    }
    const double share = (1.0 - kReadingShare) / static_cast<double>(mappings.size());
    const auto solve = [&](const RoleMapping& mapping, std::size_t b, Message* reason) {
        const IReconstructionMethod* method = options.method;
        if (method == nullptr) {
            const MethodChoice choice = ChooseReconstructionMethod(*take.capture, mapping);
            method = choice.method;
            if (reason != nullptr) {
                *reason = choice.reason;
            }
        }
        Progress solving = progress.Stage(kReadingShare + share * static_cast<double>(b),
                                          kReadingShare + share * static_cast<double>(b + 1));
        return method->Solve(*take.capture, mapping, settings, solving);
    };
    take.solution = solve(take.mapping, 0, &summary.methodReason);
    for (std::size_t b = 0; b < take.otherBodies.size() && !progress.Cancelled(); ++b) {
        take.otherBodies[b].solution = solve(take.otherBodies[b].mapping, b + 1, nullptr);
    }
    if (!progress.Tell(1.0)) {
        return CancelledLoad();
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

void PoseBodies(LoadedTake& take, std::uint32_t frame) {
    ApplyMotionFrame(*take.solution.figure, *take.solution.motion, frame);
    for (LoadedBody& body : take.otherBodies) {
        ApplyMotionFrame(*body.solution.figure, *body.solution.motion, frame);
    }
}

bool IsCancelledLoad(const Status& status) {
    return !status && status.GetMessage().id == MessageId::loadCancelled;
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
    if (summary.subjects.size() > 1) {
        std::string subjects;
        for (const std::string& subject : summary.subjects) {
            subjects += (subjects.empty() ? "" : ", ") + subject;
        }
        add("Subjects", subjects + " (each solved on its own; the first is described here)");
    }
    if (!summary.markerSet.empty()) {
        // The recognition's report, line by line, in the file's own labels.
        std::size_t start = 0;
        while (start < summary.markerSet.size()) {
            const std::size_t end =
                std::min(summary.markerSet.find('\n', start), summary.markerSet.size());
            std::string line = summary.markerSet.substr(start, end - start);
            if (line.starts_with("marker set ")) {
                line.erase(0, 11);
            }
            if (!line.empty()) {
                add("Marker set", line);
            }
            start = end + 1;
        }
    }
    // The roles the mapping left empty matter where they kept the take from being solved; a
    // method that solved it without them says what it posed in its own lines.
    if (summary.method.empty() && !summary.missingRoles.empty()) {
        add("Missing roles", RoleNames(summary.missingRoles));
    }
    add("Samples filled", std::to_string(summary.filledSamples));
    // Where no method solved the take, every frame is unsolved.
    add("Frames unsolved", summary.method.empty()
                               ? std::to_string(summary.frames) + " (no frame solved)"
                               : std::to_string(summary.unsolvedFrames));
    if (summary.interpolatedFrames + summary.heldFrames > 0) {
        add("Unsolved frames in BVH", std::to_string(summary.interpolatedFrames) +
                                          " interpolated, " + std::to_string(summary.heldFrames) +
                                          " held");
    }
    if (summary.method.empty()) {
        add("Method", summary.methodFailure.IsEmpty()
                          ? "none: markers only"
                          : "none: " + FormatMessage(summary.methodFailure));
    } else {
        add("Method",
            summary.method + (summary.methodReason.IsEmpty()
                                  ? ""
                                  : " (chosen: " + FormatMessage(summary.methodReason) + ")"));
    }
    for (const std::string& note : summary.methodNotes) {
        text += note + "\n";
    }
    for (const std::string& note : summary.capture.notes) {
        add("Note", note);
    }
    return text;
}

}  // namespace kinovo
