// Fuzzes the C3D reader, under every up axis a caller can ask for. Beyond the sanitizers' checks:
// a refusal has a message; a loaded file has one name per point, at least one frame, a positive
// finite rate, a finite point at every sample it calls valid and the origin at every other, analog
// samples for every channel of every sample, force platforms that name only channels there are,
// and events at finite times; the plates' forces computed over every analog sample, and the gait
// events and cycles they give in time order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "core/io/c3d_reader.h"
#include "core/kinetics/gait_cycles.h"
#include "core/kinetics/gait_events.h"
#include "core/kinetics/ground_reactions.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "c3d_fuzzer: %s\n", what);
    std::abort();
}

void CheckKinetics(const kinovo::Capture& capture) {
    const kinovo::GroundReactions reactions = kinovo::ComputeGroundReactions(capture);
    if (reactions.plates.size() != capture.forcePlatforms.plates.size()) {
        Fail("the forces leave out a plate");
    }
    for (const kinovo::PlateReactions& plate : reactions.plates) {
        if (plate.computed && (plate.force.size() != 3 * reactions.sampleCount ||
                               plate.centre.size() != 3 * reactions.sampleCount ||
                               plate.freeMoment.size() != reactions.sampleCount)) {
            Fail("a plate's forces do not cover every analog sample");
        }
    }
    const std::vector<kinovo::GaitEvent> events =
        kinovo::TakeGaitEvents(capture, reactions, kinovo::FootLocator());
    for (std::size_t i = 1; i < events.size(); ++i) {
        if (!(events[i - 1].time <= events[i].time)) {
            Fail("the gait events are not in time order");
        }
    }
    for (const kinovo::GaitCycle& cycle : kinovo::FindGaitCycles(events)) {
        if (!(cycle.end > cycle.start)) {
            Fail("a gait cycle does not move forward in time");
        }
    }
}

void CheckParts(const kinovo::Capture& capture) {
    const kinovo::AnalogData& analog = capture.analog;
    if (analog.raw.size() != analog.SampleCount() * analog.ChannelCount() ||
        (!analog.IsEmpty() &&
         analog.SampleCount() != capture.points.FrameCount() * analog.samplesPerFrame)) {
        Fail("the analog samples do not fill every channel of every frame");
    }
    for (const kinovo::ForcePlatform& plate : capture.forcePlatforms.plates) {
        for (const std::size_t channel : plate.channels) {
            if (channel >= analog.ChannelCount()) {
                Fail("a force platform names a channel the capture does not have");
            }
        }
        if (plate.calibration.size() != plate.calibrationRows * plate.calibrationColumns) {
            Fail("a calibration matrix does not have its rows and columns");
        }
    }
    for (const kinovo::CaptureEvent& event : capture.events.events) {
        if (!std::isfinite(event.time)) {
            Fail("an event's time is not finite");
        }
    }
    CheckKinetics(capture);
}

void Check(const kinovo::Result<kinovo::Capture>& result) {
    if (!result) {
        if (result.Message().empty()) {
            Fail("a refusal has no message");
        }
        return;
    }
    CheckParts(result.Value());
    const kinovo::MarkerData& data = result.Value().points;
    if (data.Names().size() != data.MarkerCount() || data.MarkerCount() == 0 ||
        data.FrameCount() == 0) {
        Fail("a loaded file has no markers, no frames or a name missing");
    }
    if (!(std::isfinite(data.FrameRate()) && data.FrameRate() > 0.0)) {
        Fail("a loaded file has no positive finite rate");
    }
    for (std::size_t f = 0; f < data.FrameCount(); ++f) {
        for (std::size_t k = 0; k < data.MarkerCount(); ++k) {
            const kinovo::Point3d& p = data.Point(f, k);
            const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
            const bool origin = p.x == 0.0 && p.y == 0.0 && p.z == 0.0;
            if (data.IsValid(f, k) ? !finite : !origin) {
                Fail("a valid sample is not finite, or a missing one not at the origin");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const bool looksLikeC3d = kinovo::LooksLikeC3d(bytes);
    const kinovo::Result<kinovo::Capture> result = kinovo::ReadC3d(bytes);
    Check(result);
    // Files without the 'P' key load too (with a note); one with it must be recognised.
    if (result && !looksLikeC3d && data[1] == kinovo::kC3dPointKey) {
        Fail("a C3D file the reader loads is not recognised as one");
    }
    kinovo::CaptureReadOptions options;
    options.upAxis = static_cast<kinovo::UpAxis>(size % 3);
    Check(kinovo::ReadC3d(bytes, options));
    return 0;
}
