// Fuzzes the gait model on C3D files: every file the reader loads whose labels name the Plug-in
// Gait pelvis or thorax is solved by the model, with the file itself as its own static trial, and
// its table written. Beyond the sanitizers' checks: a refusal has a message; a solution holds a
// motion of every frame whose every stored pose is finite, outputs whose every solved centre and
// angle is finite, and a table of one row per frame.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/cgm/cgm_method.h"
#include "core/cgm/gait_model_result.h"
#include "core/io/c3d_reader.h"
#include "core/io/gait_model_csv.h"
#include "core/mapping/built_in_mappings.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "gait_model_fuzzer: %s\n", what);
    std::abort();
}

bool Finite(const kinovo::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const kinovo::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

void Check(const kinovo::Solution& solution, std::size_t frames) {
    if (!solution.status) {
        if (solution.status.Message().empty()) {
            Fail("the gait model refuses a file without saying why");
        }
        return;
    }
    const kinovo::CMotionData& motion = *solution.motion;
    if (motion.frameCount != frames || !solution.gaitModel ||
        solution.gaitModel->frames.size() != frames) {
        Fail("a solution does not hold every frame");
    }
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        if (!Finite(motion.rootPositions[f])) {
            Fail("a stored root is not finite");
        }
        for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
            if (!Finite(motion.Rotation(f, j))) {
                Fail("a stored rotation is not finite");
            }
        }
    }
    for (const kinovo::cgm::ModelFrame& frame : solution.gaitModel->frames) {
        for (std::size_t p = 0; p < kinovo::cgm::kPointCount; ++p) {
            if (frame.pointSolved[p] && !frame.points[p].allFinite()) {
                Fail("a solved centre is not finite");
            }
        }
        for (std::size_t a = 0; a < kinovo::cgm::kAngleCount; ++a) {
            if (frame.angleSolved[a] && !frame.angles[a].allFinite()) {
                Fail("a solved angle is not finite");
            }
        }
    }
    const std::string table = kinovo::FormatGaitModelCsv(*solution.gaitModel);
    std::size_t lines = 0;
    for (const char c : table) {
        lines += c == '\n' ? 1 : 0;
    }
    if (lines != frames + 1) {
        Fail("the table does not have a row per frame");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    kinovo::CaptureReadOptions options;
    options.upAxis = static_cast<kinovo::UpAxis>(size % 3);
    kinovo::Result<kinovo::Capture> read = kinovo::ReadC3d(bytes, options);
    if (!read) {
        return 0;
    }
    auto capture = std::make_shared<const kinovo::Capture>(std::move(read).Value());
    static const kinovo::MarkerMapping pig =
        kinovo::FindBuiltInMarkerMapping("plug-in-gait-markers").Value();
    const kinovo::RoleMapping mapping = kinovo::ApplyMarkerMapping(pig, capture->points);
    if (!kinovo::HasGaitModelLabels(*capture, mapping)) {
        return 0;
    }
    kinovo::ReconstructionSettings settings;
    settings.threads = 1;
    settings.gaitModel.staticTrial = capture;
    kinovo::Progress progress;
    Check(kinovo::GaitModelMethod().Solve(*capture, mapping, settings, progress),
          capture->points.FrameCount());
    return 0;
}
