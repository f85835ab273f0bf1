// The command line of kinovo-solve, parsed by CLI11 into plain options so that its rules can be
// tested without running the program.
//
// One input writes to the paths its options name; several inputs, or --out-dir, write one file of
// each kind asked for per input into the folder, named after the input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/solve_outputs.h"
#include "core/result.h"
#include "core/take_loading.h"
#include "core/take_source.h"

namespace kinovo {

// An output of one kind: asked for or not, and, for a single input, where it goes.
struct OutputRequest {
    bool wanted = false;
    std::string path;  // empty in a batch: the file is named after the input
};

struct SolveOptions {
    std::vector<std::string> inputs;  // as given
    std::vector<TakeSource> takes;    // one per input: a built-in take's id, or a file
    bool printMetrics = false;
    bool printInfo = false;
    bool printReport = false;  // the refined method's residual report
    // One per kind of file (SolveOutputKinds()), in the same order.
    std::vector<OutputRequest> outputs;
    OutputSettings outputSettings;  // the BVH's units; the program's folder is the caller's
    std::optional<FrameRange> frames;
    TakeLoadOptions load;  // up axis, mapping, gap filling, method, low-pass filter
    std::string outDir;    // a batch's folder; empty for a single input
    unsigned jobs = 0;     // inputs solved at once in a batch; 0 for one per core
    // The vertical force (N) under which the plates give no centre of pressure.
    double forceThreshold = kDefaultForceThreshold;
    // --help or --version: the text to print, and nothing else to do.
    std::string text;

    bool IsBatch() const { return !outDir.empty(); }
    // The request of the kind whose option is `option` ("--bvh").
    const OutputRequest& Output(std::string_view option) const;
    bool WritesAnyFile() const;
};

// Parses the arguments after the program name. A usage error is a failure whose message says
// what is wrong.
Result<SolveOptions> ParseSolveOptions(const std::vector<std::string>& args);

}  // namespace kinovo
