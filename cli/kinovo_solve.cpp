// kinovo-solve: reconstructs takes without a display and prints or writes what it found. One
// input writes to the paths its options name; a batch (--out-dir) solves its inputs side by side
// and writes one file per input and kind, then a summary table. kinovo-solve --help says it all.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/solve_options.h"
#include "cli/solve_outputs.h"
#include "core/frame_blocks.h"
#include "core/take_loading.h"
#include "resources/shipped_takes.h"

namespace kinovo {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

std::string FormatMetrics(const BodyMetrics& metrics) {
    std::string line;
    char number[32];
    for (float value : metrics.ToArray()) {
        std::snprintf(number, sizeof number, "%s%.4f", line.empty() ? "" : " ", value);
        line += number;
    }
    return line + "\n";
}

// Why a loaded take has no motion, for the user: the method's own reason, or one of this
// program's.
Status WhyUnsolved(const TakeSummary& summary) {
    if (!summary.methodFailure.IsEmpty()) {
        return Status::Failure(summary.methodFailure);
    }
    // What the file's labels lack, in their own convention where a marker set was recognised.
    if (!summary.missingRoles.empty() && !summary.missingParts.empty()) {
        return Status::Failure("The take cannot be solved: its marker set does not cover the " +
                               summary.missingParts + ".");
    }
    if (!summary.missingRoles.empty()) {
        return Status::Failure("The take cannot be solved: the " + summary.mapping +
                               " mapping gives no " + RoleNames(summary.missingRoles) + ".");
    }
    return Status::Failure(
        "No frame of the take can be solved: a marker the skeleton needs is missing at every "
        "frame.");
}

// A subject's name as part of a file name: the name comes from the capture's labels, so every
// character that could change the folder written to ('/', '\\') or the terminal (control
// characters) is written as '_'.
std::string FileNamePart(std::string_view name) {
    std::string part(name);
    for (char& c : part) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') {
            c = '_';
        }
    }
    return part;
}

// Where each output of one input goes, in the order of SolveOutputKinds(): the paths given, or,
// in a batch, files in the batch's folder named after the input (and, for a file of several
// subjects, after each subject).
struct OutputPaths {
    std::vector<std::string> files;
    std::string folder, stem;  // a batch's; empty for a single input

    std::vector<std::string> ForSubject(const std::string& subject) const {
        if (folder.empty() || subject.empty()) {
            return files;
        }
        std::vector<std::string> named;
        for (const SolveOutputKind& kind : SolveOutputKinds()) {
            named.push_back((std::filesystem::path(folder) /
                             (stem + "_" + FileNamePart(subject) + std::string(kind.batchName)))
                                .string());
        }
        return named;
    }
};

// What one input came to: for the summary, and what to print.
struct InputOutcome {
    std::string input;
    std::size_t frames = 0;
    std::string method;
    Status status;
    std::string printed;  // --metrics and --info
};

// Loads, solves and writes one input. Failures are returned, never printed: a batch reports them
// in its table, a single input on standard error.
InputOutcome SolveInput(const SolveOptions& options, std::size_t index, const OutputPaths& paths,
                        TakeLoadOptions load) {
    InputOutcome outcome;
    outcome.input = options.inputs[index];
    Result<LoadedTake> loaded = LoadTake(options.takes[index], load);
    if (!loaded) {
        outcome.status = loaded.GetStatus();
        return outcome;
    }
    LoadedTake& take = loaded.Value();
    outcome.frames = take.summary.frames;
    outcome.method = take.summary.method;
    if (options.printInfo) {
        outcome.printed += DescribeTake(take.summary);
    }
    // The markers are written even where the take was not solved. A batch writes every subject's
    // motion of a file of several, each named after its subject.
    const std::span<const SolveOutputKind> kinds = SolveOutputKinds();
    const FrameRange frames = options.frames.value_or(FrameRange{0, UINT32_MAX});
    const bool everySubject = options.IsBatch() && !take.otherBodies.empty();
    // The plates' forces and the events, once, where an output asks for them.
    std::optional<TakeKinetics> kinetics;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (options.outputs[i].wanted && kinds[i].usesKinetics && !kinetics) {
            kinetics = ComputeTakeKinetics(take, options.forceThreshold);
        }
    }
    const auto writeOutputs = [&](bool needingMotion) {
        const auto write = [&](Solution& solution, const std::vector<std::string>& files) {
            const OutputSource source{*take.capture,
                                      solution,
                                      frames,
                                      !take.capture->kinovoNames && load.fillSeconds > 0.0,
                                      kinetics ? &*kinetics : nullptr,
                                      take.summary.gapFrames,
                                      options.outputSettings};
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                if (options.outputs[i].wanted && kinds[i].needsMotion == needingMotion) {
                    if (Status written = kinds[i].write(source, files[i]); !written) {
                        return written;
                    }
                }
            }
            return Status::Ok();
        };
        if (!everySubject || !needingMotion) {
            return write(take.solution, paths.files);
        }
        if (Status written = write(take.solution, paths.ForSubject(take.subject)); !written) {
            return written;
        }
        for (LoadedBody& body : take.otherBodies) {
            if (!body.solution.HasMotion()) {
                continue;  // said in the summary of the input's main body only
            }
            if (Status written = write(body.solution, paths.ForSubject(body.subject)); !written) {
                return written;
            }
        }
        return Status::Ok();
    };
    if (Status written = writeOutputs(false); !written) {
        outcome.status = written;
        return outcome;
    }
    const bool needsMotion =
        options.printMetrics || options.printReport ||
        std::any_of(kinds.begin(), kinds.end(), [&](const SolveOutputKind& kind) {
            return kind.needsMotion && options.outputs[&kind - kinds.data()].wanted;
        });
    if (needsMotion && !take.HasMotion()) {
        outcome.status = WhyUnsolved(take.summary);
        return outcome;
    }
    Solution& solution = take.solution;
    if (options.printMetrics) {
        outcome.printed += FormatMetrics(solution.body);
    }
    if (options.printReport) {
        outcome.printed += !solution.report.empty()
                               ? solution.report
                               : "No residual report: the " + take.summary.method +
                                     " method estimates no joint centres.\n";
    }
    if (Status written = writeOutputs(true); !written) {
        outcome.status = written;
        return outcome;
    }
    const bool wroteSomething =
        options.printMetrics || options.printInfo || options.printReport || options.WritesAnyFile();
    if (!wroteSomething && !options.IsBatch()) {
        char line[160];
        if (take.HasMotion()) {
            std::snprintf(line, sizeof line, "%u frames reconstructed, %u joints per frame.\n",
                          solution.motion->frameCount, solution.motion->jointCount);
        } else {
            std::snprintf(line, sizeof line, "%zu frames of %zu markers; not solved.\n",
                          take.summary.frames, take.summary.markers);
        }
        outcome.printed += line;
    }
    return outcome;
}

int RunSingle(const SolveOptions& options) {
    OutputPaths paths;
    for (const OutputRequest& output : options.outputs) {
        paths.files.push_back(output.path);
    }
    const InputOutcome outcome = SolveInput(options, 0, paths, options.load);
    std::fputs(outcome.printed.c_str(), stdout);
    if (!outcome.status) {
        if (!outcome.status.Message().empty()) {
            std::fprintf(stderr, "%s\n", outcome.status.Message().c_str());
        }
        return kExitFailure;
    }
    return 0;
}

// Each input's outputs in the batch folder, named after the input: a built-in take as "take_130",
// a file by its name without its extension, made unique where two inputs share a name.
std::vector<OutputPaths> BatchPaths(const SolveOptions& options) {
    std::vector<OutputPaths> paths;
    std::map<std::string, int> used;
    const std::filesystem::path folder(options.outDir);
    for (const TakeSource& take : options.takes) {
        std::string stem = take.takeId ? "take_" + std::to_string(*take.takeId)
                                       : std::filesystem::path(take.path).stem().string();
        if (const int seen = used[stem]++; seen > 0) {
            stem += "_" + std::to_string(seen + 1);
        }
        OutputPaths input{{}, folder.string(), stem};
        for (const SolveOutputKind& kind : SolveOutputKinds()) {
            input.files.push_back((folder / (stem + std::string(kind.batchName))).string());
        }
        paths.push_back(std::move(input));
    }
    return paths;
}

void PrintSummary(const std::vector<InputOutcome>& outcomes) {
    std::size_t width = 5;
    for (const InputOutcome& o : outcomes) {
        width = std::max(width, o.input.size());
    }
    std::printf("%-*s  %8s  %-8s  %-6s  %s\n", static_cast<int>(width), "input", "frames", "method",
                "status", "message");
    for (const InputOutcome& o : outcomes) {
        std::printf("%-*s  %8zu  %-8s  %-6s  %s\n", static_cast<int>(width), o.input.c_str(),
                    o.frames, o.method.empty() ? "-" : o.method.c_str(), o.status ? "ok" : "failed",
                    o.status.Message().c_str());
    }
}

// Solves every input, `jobs` at a time, each on one core; writes every good input's files even
// when others fail. A progress line on standard error counts the inputs done.
int RunBatch(const SolveOptions& options) {
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    if (error) {
        std::fprintf(stderr, "Cannot make the folder \"%s\": %s\n", options.outDir.c_str(),
                     error.message().c_str());
        return kExitFailure;
    }
    const std::vector<OutputPaths> paths = BatchPaths(options);
    const std::size_t count = options.inputs.size();
    std::vector<InputOutcome> outcomes(count);
    const unsigned cores = UsableCores();
    const unsigned jobs =
        static_cast<unsigned>(std::min<std::size_t>(options.jobs ? options.jobs : cores, count));
    TakeLoadOptions load = options.load;
    load.threads = std::max(1u, cores / jobs);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex progress;
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            outcomes[i] = SolveInput(options, i, paths[i], load);
            const std::size_t finished = ++done;
            const std::lock_guard lock(progress);
            std::fprintf(stderr, "\r%zu of %zu inputs solved", finished, count);
            if (finished == count) {
                std::fputc('\n', stderr);
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < jobs; ++i) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
    bool failed = false;
    for (const InputOutcome& outcome : outcomes) {
        if (!outcome.printed.empty()) {
            std::printf("== %s\n%s", outcome.input.c_str(), outcome.printed.c_str());
        }
        failed = failed || !outcome.status;
    }
    PrintSummary(outcomes);
    return failed ? kExitFailure : 0;
}

}  // namespace
// The folder this program was started from: the link the kernel keeps to it, else the path it
// was started by.
std::string ProgramFolder(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return self.parent_path().string();
    }
    return std::filesystem::absolute(argv0, error).parent_path().string();
}

}  // namespace kinovo

int main(int argc, char** argv) {
    kinovo::RegisterShippedTakes();
    kinovo::Result<kinovo::SolveOptions> parsed =
        kinovo::ParseSolveOptions({argv + 1, argv + argc});
    if (!parsed) {
        std::fprintf(stderr, "kinovo-solve: %s\nRun kinovo-solve --help for the options.\n",
                     parsed.Message().c_str());
        return kinovo::kExitUsage;
    }
    kinovo::SolveOptions options = std::move(parsed).Value();
    if (!options.text.empty()) {
        std::fputs(options.text.c_str(), stdout);
        return 0;
    }
    options.outputSettings.programFolder = kinovo::ProgramFolder(argv[0]);
    return options.IsBatch() ? kinovo::RunBatch(options) : kinovo::RunSingle(options);
}
