#include "cli/solve_options.h"

#include <algorithm>

#include "cli/help_formatter.h"
#include "cli/parse_arguments.h"
#include "cli/take_argument.h"
#include "cli/whole_number.h"
#include "core/cgm/subject_parameters.h"
#include "core/io/capture_readers.h"
#include "core/io/marker_space.h"

namespace kinovo {

namespace {

std::string Description() {
    return "Reconstructs a take without a display and prints or writes what it found. An INPUT "
           "is a built-in take's id (130 to 139), " +
           CaptureFormatList() +
           " (told apart by content). One input writes to the paths its options name; several "
           "inputs need --out-dir and write one file per input and kind there, named after the "
           "input.";
}

// The usage lines: the inputs, every output of the list, then the other options.
std::string Usage() {
    std::vector<std::string> items = {"INPUT...", "[--metrics]", "[--info]"};
    for (const SolveOutputKind& kind : SolveOutputKinds()) {
        items.push_back("[" + std::string(kind.option) + " [OUT]]");
    }
    for (const char* item :
         {"[--frames A:B]", "[--up x|y|z]", "[--mapping NAME|FILE]", "[--subject NAME]",
          "[--fill SECONDS]", "[--method classic|refined]", "[--low-pass HZ]", "[--bvh-units cm|m]",
          "[--report]", "[--force-threshold N]", "[--out-dir DIR]", "[--jobs N]"}) {
        items.emplace_back(item);
    }
    return UsageLines("usage: kinovo-solve ", items) + "\n       kinovo-solve --help | --version";
}

constexpr const char* kFooter =
    "Exit status: 0 on success; 1 when an input cannot be loaded or solved (the reason on\n"
    "standard error) or an output cannot be written; 2 on a usage error.";

std::optional<FrameRange> ParseFrameRange(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const auto first = ParseWholeNumber<std::uint32_t>(text.substr(0, colon));
    const auto end = ParseWholeNumber<std::uint32_t>(text.substr(colon + 1));
    if (!first || !end || *first > *end) {
        return std::nullopt;
    }
    return FrameRange{*first, *end};
}

// The options of the outputs --frames applies to: "--joints, --markers and --angles".
std::string FramedOutputs() {
    std::vector<std::string_view> framed;
    for (const SolveOutputKind& kind : SolveOutputKinds()) {
        if (kind.takesFrames) {
            framed.push_back(kind.option);
        }
    }
    std::string list;
    for (std::size_t i = 0; i < framed.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == framed.size() ? " and " : ", ") + std::string(framed[i]);
    }
    return list;
}

// An output option takes a path for a single input and none in a batch.
CLI::Option* AddOutput(CLI::App& app, const std::string& name, std::string& path,
                       const std::string& what) {
    return app.add_option(name, path, what)->expected(0, 1)->type_name("[OUT]");
}

Status CheckOutput(std::string_view name, const CLI::Option* option, bool batch,
                   OutputRequest& out) {
    out.wanted = option->count() > 0;
    if (!out.wanted) {
        return Status::Ok();
    }
    if (batch && !out.path.empty()) {
        return Status::Failure(
            "with --out-dir, " + std::string(name) +
            " takes no file name (each input's file is named after it): " + out.path);
    }
    if (!batch && out.path.empty()) {
        return Status::Failure(std::string(name) + " needs the file to write");
    }
    return Status::Ok();
}

}  // namespace

const OutputRequest& SolveOptions::Output(std::string_view option) const {
    const std::span<const SolveOutputKind> kinds = SolveOutputKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].option == option) {
            return outputs[i];
        }
    }
    static const OutputRequest none;
    return none;
}

bool SolveOptions::WritesAnyFile() const {
    return std::any_of(outputs.begin(), outputs.end(),
                       [](const OutputRequest& o) { return o.wanted; });
}

Result<SolveOptions> ParseSolveOptions(const std::vector<std::string>& args) {
    SolveOptions options;
    CLI::App app(Description(), "kinovo-solve");
    app.footer(kFooter);
    UseHelpFormatter(app, Usage(), "kinovo-solve " KINOVO_VERSION);
    app.add_option("INPUT", options.inputs, "a built-in take's id, or " + CaptureFormatList())
        ->required();
    app.add_flag("--metrics", options.printMetrics,
                 "print the fifteen body measurements (cm) on one line");
    app.add_flag("--info", options.printInfo,
                 "print what the file holds and how it was solved: format, rate, frames, "
                 "markers, units, up axis, mapping, samples filled, frames unsolved (and what BVH "
                 "makes of them), method");
    const std::span<const SolveOutputKind> kinds = SolveOutputKinds();
    options.outputs.resize(kinds.size());
    std::vector<CLI::Option*> outputOptions;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        outputOptions.push_back(AddOutput(app, std::string(kinds[i].option),
                                          options.outputs[i].path, std::string(kinds[i].help)));
    }
    std::string frames;
    app.add_option("--frames", frames, "only frames A <= f < B in " + FramedOutputs())
        ->type_name("A:B");
    std::string up;
    app.add_option("--up", up, "the file's axis that points up, over what the file says")
        ->type_name("x|y|z");
    app.add_option("--mapping", options.load.mapping,
                   "the marker-set mapping: a built-in's name or a mapping file (default: chosen "
                   "by the file's labels)")
        ->type_name("NAME|FILE");
    app.add_option("--subject", options.load.subject,
                   "of a file of several subjects (labels \"Name:LASI\"), the one to solve "
                   "(default: each on its own, the first written, or every one in a batch)")
        ->type_name("NAME");
    app.add_option("--fill", options.load.fillSeconds,
                   "fill gaps in the markers up to this long, and interpolate BVH's unsolved "
                   "frames over as long a gap (default 0.25; 0 fills none)")
        ->type_name("SECONDS")
        ->check(Quiet(CLI::Range(0.0, 1.0e6)));
    std::vector<std::string> methodNames;
    for (const IReconstructionMethod* method : ReconstructionMethods()) {
        methodNames.emplace_back(method->Name());
    }
    std::string method;
    std::string methodList;
    for (const std::string& name : methodNames) {
        methodList += (methodList.empty() ? "" : "|") + name;
    }
    app.add_option("--method", method,
                   "the reconstruction method (default: cgm for Plug-in Gait marker sets, refined "
                   "for sets with markers on the skin only, classic otherwise)")
        ->type_name(methodList)
        ->check(Quiet(CLI::IsMember(methodNames)));
    app.add_flag("--report", options.printReport,
                 "print the method's report: the refined method's distances of the solved joints "
                 "from their estimated centres and its segments' constancy; the gait model's "
                 "parameters, estimates and comparison with the file's own outputs");
    app.add_option("--static", options.load.staticTrial,
                   "a static trial of the same subject: the gait model's calibration computes the "
                   "static offsets the file lacks from it")
        ->type_name("FILE");
    std::vector<std::string> subjectParameters;
    app.add_option("--subject-parameter", subjectParameters,
                   "one of the gait model's subject parameters, over the file's (its Plug-in Gait "
                   "name and unit: LKneeWidth=105); may be given several times")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false)
        ->take_all();
    double lowPassHz = 0.0;
    CLI::Option* lowPass =
        app.add_option("--low-pass", lowPassHz,
                       "low-pass filter the markers at this frequency, above 0, before the "
                       "refined method solves them (zero-lag Butterworth; off unless given; 10 "
                       "is the usual cut-off)")
            ->type_name("HZ")
            ->check(Quiet(CLI::PositiveNumber));
    std::string bvhUnits;
    app.add_option("--bvh-units", bvhUnits,
                   "the BVH file's length unit: centimetres (the default) or metres, as "
                   "animation tools import at one unit per metre")
        ->type_name("cm|m");
    app.add_option("--force-threshold", options.forceThreshold,
                   "the vertical force under which a force platform gives no centre of pressure "
                   "(newtons, 0 or more; default 20)")
        ->type_name("N")
        ->check(Quiet(CLI::Range(0.0, 1.0e6)));
    app.add_option("--out-dir", options.outDir, "a batch's folder for the outputs")
        ->type_name("DIR");
    app.add_option("--jobs", options.jobs,
                   "inputs solved at once in a batch, 1 to 1024 (default: one per core)")
        ->type_name("N")
        ->check(Quiet(CLI::Range(1u, 1024u)));

    if (Status parsed = ParseArguments(app, args, options.text); !parsed) {
        return parsed;
    }
    if (!options.text.empty()) {
        return options;
    }

    if (!method.empty()) {
        options.load.method = FindReconstructionMethod(method);
    }
    for (const std::string& assignment : subjectParameters) {
        cgm::SubjectParameters checked;
        if (Status valid = cgm::ApplyOverride(checked, assignment); !valid) {
            return Status::Failure("--subject-parameter: " + valid.Message());
        }
    }
    options.load.settings.gaitModel.subjectParameters = std::move(subjectParameters);
    if (lowPass->count() > 0) {
        if (options.load.method != nullptr && !options.load.method->UsesLowPass()) {
            std::string filtering;
            for (const IReconstructionMethod* m : ReconstructionMethods()) {
                if (m->UsesLowPass()) {
                    filtering += (filtering.empty() ? "" : " and ") + std::string(m->Name());
                }
            }
            return Status::Failure("--low-pass filters for the " + filtering + " method; the " +
                                   std::string(options.load.method->Name()) +
                                   " one solves the markers as they are");
        }
        options.load.settings.lowPass = {true, lowPassHz};
    }
    const bool batch = !options.outDir.empty();
    if (!batch && options.inputs.size() > 1) {
        return Status::Failure("several inputs need --out-dir for their outputs");
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (Status checked =
                CheckOutput(kinds[i].option, outputOptions[i], batch, options.outputs[i]);
            !checked) {
            return checked;
        }
    }
    if (!frames.empty()) {
        options.frames = ParseFrameRange(frames);
        if (!options.frames) {
            return Status::Failure("--frames takes A:B with whole numbers A <= B");
        }
    }
    if (!bvhUnits.empty()) {
        const std::optional<BvhUnits> units = ParseBvhUnits(bvhUnits);
        if (!units) {
            return Status::Failure("--bvh-units takes cm or m: " + bvhUnits);
        }
        options.outputSettings.bvhUnits = *units;
    }
    if (!up.empty()) {
        options.load.capture.upAxis = ParseUpAxis(up);
        if (!options.load.capture.upAxis) {
            return Status::Failure("--up takes x, y or z: " + up);
        }
    }
    for (const std::string& input : options.inputs) {
        const std::optional<TakeSource> take = ParseTakeArgument(input);
        if (!take) {
            return Status::Failure("no such take: " + input);
        }
        options.takes.push_back(*take);
    }
    return options;
}

}  // namespace kinovo
