// kinovo-solve: reconstructs takes without a display and prints or writes what it found. One
// input writes to the paths its options name; a batch (--out-dir) solves its inputs side by side
// and writes one file per input and kind, then a summary table. kinovo-solve --help says it all.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch_names.h"
#include "cli/solve_options.h"
#include "cli/solve_outputs.h"
#include "core/frame_blocks.h"
#include "core/io/output_cleanup.h"
#include "core/io/output_path.h"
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
// in its table, a single input on standard error. Its outputs are put in place together once all
// are written, so an input that fails anywhere changes none of its files.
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
    // The outputs that need no motion are written even where the take was not solved, when no
    // other asks for one. A batch writes every subject's motion of a file of several, each named
    // after its subject.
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
    COutputTransaction outputs;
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
                    if (Status written = kinds[i].write(source, outputs, files[i]); !written) {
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
    if (Status placed = outputs.Commit(); !placed) {
        outcome.status = placed;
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

// Each input's outputs in the batch folder, named after the input (batch_names.h).
std::vector<OutputPaths> BatchPaths(const SolveOptions& options) {
    std::vector<OutputPaths> paths;
    const std::filesystem::path folder(options.outDir);
    for (const std::string& stem : BatchNames(options.takes)) {
        OutputPaths input{{}, folder.string(), stem};
        for (const SolveOutputKind& kind : SolveOutputKinds()) {
            input.files.push_back((folder / (stem + std::string(kind.batchName))).string());
        }
        paths.push_back(std::move(input));
    }
    return paths;
}

// Before any work: every output asked for can be written (no folder, a folder that takes a file),
// and no two outputs, nor an output and an input, are one place. The refusal's exit status.
struct OutputCheck {
    Status status;
    int exit = 0;
};

OutputCheck CheckOutputs(const SolveOptions& options, const std::vector<OutputPaths>& inputs) {
    const std::span<const SolveOutputKind> kinds = SolveOutputKinds();
    std::vector<std::pair<std::string, OutputTarget>> seen;
    for (const OutputPaths& input : inputs) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (!options.outputs[k].wanted) {
                continue;
            }
            const std::string& path = input.files[k];
            const Result<OutputTarget> target = ResolveOutputPath(path);
            if (!target) {
                return {target.GetStatus(), kExitFailure};
            }
            for (const auto& [other, place] : seen) {
                if (SameOutputPlace(place, target.Value())) {
                    return {
                        CannotWrite(path, MakeMessage(MessageId::writeTwice, "\"" + other + "\"")),
                        kExitUsage};
                }
            }
            for (const TakeSource& take : options.takes) {
                if (!take.takeId && IsOutputPlaceOf(target.Value(), take.path)) {
                    return {CannotWrite(path, MakeMessage(MessageId::writeOverInput)), kExitUsage};
                }
            }
            if (Status writable = CheckOutputPath(path); !writable) {
                return {writable, kExitFailure};
            }
            seen.emplace_back(path, target.Value());
        }
    }
    return {};
}

// Says a refusal of the outputs on standard error: a usage error as the options' errors are said,
// an output that cannot be written as any failure to write is.
int Refuse(const OutputCheck& check) {
    std::fprintf(stderr, "%s%s\n", check.exit == kExitUsage ? "kinovo-solve: " : "",
                 check.status.Message().c_str());
    return check.exit;
}

int RunSingle(const SolveOptions& options) {
    OutputPaths paths;
    for (const OutputRequest& output : options.outputs) {
        paths.files.push_back(output.path);
    }
    if (const OutputCheck check = CheckOutputs(options, {paths}); !check.status) {
        return Refuse(check);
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

// One row per input: the name its outputs were given, what it came to.
void PrintSummary(const std::vector<InputOutcome>& outcomes,
                  const std::vector<OutputPaths>& paths) {
    std::size_t width = 5;
    std::size_t nameWidth = 7;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        width = std::max(width, outcomes[i].input.size());
        nameWidth = std::max(nameWidth, paths[i].stem.size());
    }
    std::printf("%-*s  %-*s  %8s  %-8s  %-6s  %s\n", static_cast<int>(width), "input",
                static_cast<int>(nameWidth), "outputs", "frames", "method", "status", "message");
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const InputOutcome& o = outcomes[i];
        std::printf("%-*s  %-*s  %8zu  %-8s  %-6s  %s\n", static_cast<int>(width), o.input.c_str(),
                    static_cast<int>(nameWidth), paths[i].stem.c_str(), o.frames,
                    o.method.empty() ? "-" : o.method.c_str(), o.status ? "ok" : "failed",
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
    if (const OutputCheck check = CheckOutputs(options, paths); !check.status) {
        return Refuse(check);
    }
    const std::size_t count = options.inputs.size();
    std::vector<InputOutcome> outcomes(count);
    const unsigned cores = UsableCores();
    const unsigned jobs =
        static_cast<unsigned>(std::min<std::size_t>(options.jobs ? options.jobs : cores, count));
    TakeLoadOptions load = options.load;
    load.threads = std::max(1u, cores / jobs);
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::size_t failures = 0;
    std::mutex progress;
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            outcomes[i] = SolveInput(options, i, paths[i], load);
            const std::lock_guard lock(progress);
            ++done;
            failures += outcomes[i].status ? 0 : 1;
            std::fprintf(stderr, "\r%zu of %zu inputs done, %zu failed", done, count, failures);
            if (done == count) {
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
    PrintSummary(outcomes, paths);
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

// Standard output is checked like any output: a write to it that failed (a full disk, a closed
// pipe) is the program's failure, said on standard error.
int Finished(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "kinovo-solve: %s\n",
                     kinovo::CannotWrite("/dev/stdout", errno).Message().c_str());
        return status == 0 ? kinovo::kExitFailure : status;
    }
    return status;
}

int main(int argc, char** argv) {
    kinovo::InstallOutputCleanup();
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
        return Finished(0);
    }
    options.outputSettings.programFolder = kinovo::ProgramFolder(argv[0]);
    return Finished(options.IsBatch() ? kinovo::RunBatch(options) : kinovo::RunSingle(options));
}
