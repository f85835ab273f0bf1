// The force platforms of a C3D file, from its FORCE_PLATFORM group.
#include <cmath>
#include <optional>
#include <string>

#include "core/io/c3d_sections.h"

namespace kinovo {

namespace {

// The analog channels each plate type reads.
std::size_t ChannelsOfType(int type) {
    return type == 3 ? 8 : 6;
}

double Finite(std::optional<double> value) {
    return value && std::isfinite(*value) ? *value : 0.0;
}

}  // namespace

ForcePlatforms ReadC3dForcePlatforms(const C3dParameters& parameters, std::size_t channels,
                                     std::vector<std::string>& notes) {
    ForcePlatforms out;
    const std::size_t used = parameters.Count("FORCE_PLATFORM", "USED").value_or(0);
    if (used == 0) {
        return out;
    }
    const C3dParameter* channel = parameters.Find("FORCE_PLATFORM", "CHANNEL");
    const std::size_t perPlate =
        channel != nullptr && !channel->dimensions.empty() ? channel->dimensions[0] : 0;
    const C3dParameter* calibration = parameters.Find("FORCE_PLATFORM", "CAL_MATRIX");
    std::size_t skipped = 0;
    for (std::size_t p = 0; p < used; ++p) {
        ForcePlatform plate;
        plate.type = static_cast<int>(Finite(parameters.Number("FORCE_PLATFORM", "TYPE", p)));
        const std::size_t needed = ChannelsOfType(plate.type);
        plate.channelsValid = perPlate >= needed;
        for (std::size_t c = 0; c < needed && c < perPlate; ++c) {
            const std::optional<double> number = parameters.NumberOf(*channel, p * perPlate + c);
            if (!number || !(*number >= 1.0 && *number <= static_cast<double>(channels))) {
                plate.channelsValid = false;
                continue;
            }
            plate.channels.push_back(static_cast<std::size_t>(*number) - 1);
        }
        skipped += plate.channelsValid ? 0 : 1;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const auto at = [&](std::size_t axis) {
                return Finite(
                    parameters.Number("FORCE_PLATFORM", "CORNERS", p * 12 + corner * 3 + axis));
            };
            plate.corners[corner] = {at(0), at(1), at(2)};
        }
        const auto origin = [&](std::size_t axis) {
            return Finite(parameters.Number("FORCE_PLATFORM", "ORIGIN", p * 3 + axis));
        };
        plate.origin = {origin(0), origin(1), origin(2)};
        if (calibration != nullptr && calibration->dimensions.size() >= 2) {
            const std::size_t rows = calibration->dimensions[0];
            const std::size_t columns = calibration->dimensions[1];
            const std::size_t size = rows * columns;
            if (size > 0 && (p + 1) * size <= calibration->ElementCount()) {
                plate.calibrationRows = rows;
                plate.calibrationColumns = columns;
                for (std::size_t i = 0; i < size; ++i) {
                    plate.calibration.push_back(
                        Finite(parameters.NumberOf(*calibration, p * size + i)));
                }
            }
        }
        out.plates.push_back(std::move(plate));
    }
    if (skipped > 0) {
        notes.push_back(std::to_string(skipped) + " of the " + std::to_string(used) +
                        " force platforms name analog channels the file does not have.");
    }
    const std::optional<double> first = parameters.Number("FORCE_PLATFORM", "ZERO", 0);
    const std::optional<double> last = parameters.Number("FORCE_PLATFORM", "ZERO", 1);
    // A range that is empty or starts before frame 1 names no baseline (Nexus writes (1, 0)).
    if (first && last && std::isfinite(*first) && std::isfinite(*last) && *first >= 1.0 &&
        *last >= *first && *last <= 2147483647.0) {
        out.zero = std::make_pair(static_cast<int>(*first), static_cast<int>(*last));
    }
    return out;
}

}  // namespace kinovo
