// The files kinovo-solve writes, one entry each: the option that asks for it, its help, the name
// its file gets in a batch (after the input's name), whether it needs a motion, and how it is
// written from the loaded take. The options, the batch names and the writing all come from this
// list, so a new kind of output is one entry and one function.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/io/bvh_export.h"
#include "core/io/output_transaction.h"
#include "core/kinetics/take_kinetics.h"
#include "core/result.h"
#include "core/take_loading.h"

namespace kinovo {

// Frames A <= f < B.
struct FrameRange {
    std::uint32_t first = 0;
    std::uint32_t end = 0;
};

// How the outputs are written, beyond what the take holds.
struct OutputSettings {
    BvhUnits bvhUnits = BvhUnits::centimetres;  // --bvh-units
    // The program's own folder, where the body template's files are looked for after the working
    // directory (the glTF file's body, in a build with the viewer).
    std::string programFolder;
};

// What an output is written from: the recording, the solution of the body it is for (a file of
// several subjects writes one set of outputs per subject), and the frames asked for (every frame
// unless --frames says otherwise; an output that covers fewer frames stops at its own end).
struct OutputSource {
    const Capture& capture;
    Solution& solution;
    FrameRange frames;
    bool gapsFilled = false;  // the load filled the capture's short gaps
    // The plates' forces and the gait events, for the outputs that write them; computed once per
    // input (at kinovo-solve's --force-threshold) where one of them is asked for, else null.
    const TakeKinetics* kinetics = nullptr;
    // The longest gap the load bridged, in frames, over which BVH interpolates unsolved frames.
    std::size_t gapFrames = 0;
    OutputSettings settings;
};

struct SolveOutputKind {
    std::string_view option;     // "--joints"
    std::string_view help;       // for --help
    std::string_view batchName;  // "_joints.csv": the file in a batch is the input's name and this
    bool needsMotion = true;     // refused with the reason when the take was not solved
    bool takesFrames = true;     // --frames applies to it
    // Writes the output for path into outputs (which puts every output of an input in place
    // together, or none). What it writes must not refer to `source` itself, which is gone when a
    // stream's text is produced at the commit; the take's capture and solution stay.
    Status (*write)(const OutputSource& source, COutputTransaction& outputs,
                    const std::string& path) = nullptr;
    bool usesKinetics = false;  // writes the plates' forces or the gait events
};

// Every kind, in the order --help lists them.
std::span<const SolveOutputKind> SolveOutputKinds();

}  // namespace kinovo
