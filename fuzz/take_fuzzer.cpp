// Fuzzes the take parser and, when a text loads, the whole reconstruction of it. Beyond the
// sanitizers' checks: a loaded table has 96 columns and at least the measured frames, the motion
// holds one root position per frame, and when every marker value is finite no NaN or infinity may
// reach a stored rotation or root position.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/marker_table.h"
#include "core/reconstruction.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "take_fuzzer: %s\n", what);
    std::abort();
}

bool TableIsFinite(const kinovo::CMatrix& table) {
    const gsl_matrix& m = *table.data;
    for (std::size_t r = 0; r < m.size1; ++r) {
        for (std::size_t c = 0; c < m.size2; ++c) {
            if (!std::isfinite(m.data[r * m.tda + c])) {
                return false;
            }
        }
    }
    return true;
}

bool Finite(const kinovo::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const kinovo::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kinovo::CMatrix table;
    const kinovo::TakeLoadResult result = kinovo::ParseMarkerTable(table, text);
    if (!result.Succeeded()) {
        if (result.Message().empty()) {
            Fail("a failed load has no message");
        }
        return 0;
    }
    if (table.data == nullptr || table.data->size2 != kinovo::kMarkerColumns ||
        table.FrameCount() < kinovo::kMinimumFrames) {
        Fail("a loaded table has the wrong shape");
    }
    // A take with a non-finite marker value ("nan", "inf", "1e400") is refused; a loaded one holds
    // only finite values, and so must every pose solved from it.
    if (!TableIsFinite(table)) {
        Fail("a loaded table holds a value that is not finite");
    }

    kinovo::CFigure figure;
    kinovo::CMotionData motion;
    kinovo::SolveTable(table, figure, motion);
    if (motion.frameCount != table.FrameCount() ||
        motion.rootPositions.size() != motion.frameCount ||
        motion.rotations.size() != std::size_t{motion.frameCount} * motion.jointCount) {
        Fail("the motion does not match the table");
    }
    for (const kinovo::Vector3& p : motion.rootPositions) {
        if (!Finite(p)) {
            Fail("a stored root position is not finite");
        }
    }
    for (const kinovo::Quaternion& q : motion.rotations) {
        if (!Finite(q)) {
            Fail("a stored rotation is not finite");
        }
    }
    return 0;
}
