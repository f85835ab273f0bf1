// Fuzzes the TRC reader. Beyond the sanitizers' checks: a refusal has a message; a loaded file has
// one name per marker, at least one frame, a positive finite rate, and a finite point at every
// sample it calls valid and the origin at every other; text the reader loads is recognised.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/io/trc_reader.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "trc_fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kinovo::CaptureReadOptions options;
    if (size % 4 != 3) {
        options.upAxis = static_cast<kinovo::UpAxis>(size % 4);
    }
    const kinovo::Result<kinovo::Capture> result = kinovo::ReadTrc(text, options);
    if (!result) {
        if (result.Message().empty()) {
            Fail("a refusal has no message");
        }
        return 0;
    }
    if (!kinovo::LooksLikeTrc(text)) {
        Fail("a text the reader loads is not recognised as TRC");
    }
    const kinovo::MarkerData& markers = result.Value().points;
    if (markers.Names().size() != markers.MarkerCount() || markers.MarkerCount() == 0 ||
        markers.FrameCount() == 0) {
        Fail("a loaded file has no markers, no frames or a name missing");
    }
    if (!(std::isfinite(markers.FrameRate()) && markers.FrameRate() > 0.0)) {
        Fail("a loaded file has no positive finite rate");
    }
    for (std::size_t f = 0; f < markers.FrameCount(); ++f) {
        for (std::size_t k = 0; k < markers.MarkerCount(); ++k) {
            const kinovo::Point3d& p = markers.Point(f, k);
            const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
            const bool origin = p.x == 0.0 && p.y == 0.0 && p.z == 0.0;
            if (markers.IsValid(f, k) ? !finite : !origin) {
                Fail("a valid sample is not finite, or a missing one not at the origin");
            }
        }
    }
    return 0;
}
