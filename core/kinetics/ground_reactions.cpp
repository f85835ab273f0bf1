#include "core/kinetics/ground_reactions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <new>
#include <string_view>

#include "core/io/marker_space.h"
#include "core/kinetics/plate_load.h"

namespace kinovo {

namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

// Metres per unit of a length ("mm", "m"), or nothing for one this program does not know.
std::optional<double> MetresPer(std::string_view unit) {
    const std::optional<double> centimetres = CentimetresPerUnit(unit);
    return centimetres ? std::optional<double>(*centimetres / 100.0) : std::nullopt;
}

// The length in a moment's unit ("Nmm", "N.m", "N*m", "N m"): what follows the N once the
// separators are gone, or nothing when it names no newton-length.
std::optional<double> MetresPerMomentArm(std::string_view units) {
    std::string plain;
    for (const char c : units) {
        const auto byte = static_cast<unsigned char>(c);
        // The middle dot of "N·m" is two bytes in UTF-8 (0xC2 0xB7) and one in Latin-1.
        if (c == '.' || c == '*' || c == ' ' || c == '-' || byte == 0xC2 || byte == 0xB7) {
            continue;
        }
        plain += c;
    }
    if (plain.size() < 2 || (plain[0] != 'N' && plain[0] != 'n')) {
        return std::nullopt;
    }
    return MetresPer(std::string_view(plain).substr(1));
}

// How each of a plate's channels becomes its value: (raw - offset) x gain - baseline, then times
// the unit factor that turns a moment or a position into the room's length unit.
struct ChannelReading {
    std::size_t channel = 0;
    double offset = 0.0;
    double gain = 1.0;
    double baseline = 0.0;
    double unitFactor = 1.0;
};

struct PlateRecipe {
    int type = 0;
    std::vector<ChannelReading> readings;
    std::array<double, 36> calibration{};  // type 4, row-major; identity where the file has none
    RoomPoint origin;
};

double ChannelValue(const AnalogData& analog, const ChannelReading& r, std::size_t sample) {
    return (static_cast<double>(analog.Raw(sample, r.channel)) - r.offset) * r.gain - r.baseline;
}

// The mean of each reading's value over the frames ZERO names (1-based, both included).
void SubtractBaselines(const AnalogData& analog, const ForcePlatforms& platforms,
                       std::size_t frames, std::vector<ChannelReading>& readings) {
    if (!platforms.zero || platforms.zero->first < 1 || platforms.zero->second < 1) {
        return;
    }
    const std::size_t first = static_cast<std::size_t>(platforms.zero->first) - 1;
    const std::size_t last = std::min(static_cast<std::size_t>(platforms.zero->second), frames) - 1;
    if (first > last || last >= frames) {
        return;
    }
    const std::size_t begin = first * analog.samplesPerFrame;
    const std::size_t end = (last + 1) * analog.samplesPerFrame;
    for (ChannelReading& r : readings) {
        double sum = 0.0;
        for (std::size_t s = begin; s < end; ++s) {
            sum += ChannelValue(analog, r, s);
        }
        r.baseline = sum / static_cast<double>(end - begin);
    }
}

// The calibration matrix of a type-4 plate, row-major. The file stores it column by column:
// element (row i, column j) at i + rows * j.
std::array<double, 36> CalibrationOf(const ForcePlatform& plate, bool& given) {
    std::array<double, 36> m{};
    given = plate.calibrationRows == 6 && plate.calibrationColumns == 6 &&
            plate.calibration.size() == 36;
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::size_t j = 0; j < 6; ++j) {
            m[6 * i + j] = given ? plate.calibration[i + 6 * j] : (i == j ? 1.0 : 0.0);
        }
    }
    return m;
}

std::string PlateName(std::size_t p) {
    return "Force platform " + std::to_string(p + 1);
}

std::optional<PlateRecipe> MakeRecipe(const Capture& capture, std::size_t p, double metresPerUnit,
                                      std::vector<std::string>& notes) {
    const ForcePlatform& plate = capture.forcePlatforms.plates[p];
    if (plate.type < 1 || plate.type > 4) {
        notes.push_back(PlateName(p) + " is of type " + std::to_string(plate.type) +
                        ", which this program does not compute; it is left out.");
        return std::nullopt;
    }
    if (!plate.channelsValid) {
        notes.push_back(PlateName(p) +
                        " names analog channels the file does not have; it is left out.");
        return std::nullopt;
    }
    const AnalogData& analog = capture.analog;
    PlateRecipe recipe;
    recipe.type = plate.type;
    recipe.origin = plate.origin;
    // The working surface lies above the plate origin, at a negative depth along the plate's
    // downward z. Older calibrations give the offset the other way round (from the surface to
    // the origin, its depth positive); such an ORIGIN is turned round.
    if (recipe.origin.z > 0.0) {
        if (plate.type == 3) {
            recipe.origin.z = -recipe.origin.z;
        } else {
            recipe.origin = {-recipe.origin.x, -recipe.origin.y, -recipe.origin.z};
        }
    }
    for (std::size_t i = 0; i < plate.channels.size(); ++i) {
        ChannelReading r;
        r.channel = plate.channels[i];
        const AnalogChannel& channel = analog.channels[r.channel];
        r.offset = channel.offset;
        r.gain = channel.scale * analog.generalScale;
        // Moments (types 2 and 4: channels 4 to 6; type 1: Tz) into newton-room-units, and the
        // positions of type 1 into room units, where their units say otherwise.
        const bool moment =
            (plate.type == 2 || plate.type == 4) ? i >= 3 : plate.type == 1 && i == 5;
        const bool position = plate.type == 1 && (i == 3 || i == 4);
        if (moment) {
            if (const auto arm = MetresPerMomentArm(channel.units)) {
                r.unitFactor = *arm / metresPerUnit;
            }
        } else if (position) {
            if (const auto length = MetresPer(channel.units)) {
                r.unitFactor = *length / metresPerUnit;
            }
        }
        recipe.readings.push_back(r);
    }
    if (plate.type == 4) {
        bool given = false;
        recipe.calibration = CalibrationOf(plate, given);
        if (!given) {
            notes.push_back(PlateName(p) +
                            " is of type 4 but has no 6 x 6 calibration matrix; its signals are "
                            "taken as they are.");
        }
    }
    SubtractBaselines(analog, capture.forcePlatforms, capture.points.FrameCount(), recipe.readings);
    return recipe;
}

PlateLoad LoadAt(const AnalogData& analog, const PlateRecipe& recipe, std::size_t s,
                 double threshold) {
    if (recipe.type == 3) {
        std::array<double, 8> v{};
        for (std::size_t i = 0; i < 8; ++i) {
            v[i] = ChannelValue(analog, recipe.readings[i], s);
        }
        return FourSensorLoad(v, recipe.origin, threshold);
    }
    std::array<double, 6> v{};
    for (std::size_t i = 0; i < 6; ++i) {
        v[i] = ChannelValue(analog, recipe.readings[i], s);
    }
    if (recipe.type == 4) {
        std::array<double, 6> corrected{};
        for (std::size_t i = 0; i < 6; ++i) {
            for (std::size_t j = 0; j < 6; ++j) {
                corrected[i] += recipe.calibration[6 * i + j] * v[j];
            }
        }
        v = corrected;
    }
    for (std::size_t i = 0; i < 6; ++i) {
        v[i] *= recipe.readings[i].unitFactor;
    }
    return recipe.type == 1 ? CentreOfPressureLoad(v, recipe.origin, threshold)
                            : SixComponentLoad(v, recipe.origin, threshold);
}

// The room's up axis as an index (0 x, 1 y, 2 z).
int UpIndex(const Capture& capture) {
    const char up = capture.info.upAxis;
    return up == 'x' ? 0 : up == 'y' ? 1 : 2;
}

double Component(const RoomPoint& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

void Compute(const AnalogData& analog, const PlateRecipe& recipe, double threshold,
             double metresPerUnit, int up, PlateReactions& out) {
    const PlateFrame& frame = out.frame;
    const std::size_t samples = analog.SampleCount();
    for (std::size_t s = 0; s < samples; ++s) {
        const PlateLoad load = LoadAt(analog, recipe, s, threshold);
        // Plates give the force the floor exerts on the subject (up along the room's vertical,
        // against the plate's downward z), and its moments likewise.
        const RoomPoint f = frame.ToRoom(load.force[0], load.force[1], load.force[2]);
        out.force[3 * s] = static_cast<float>(f.x);
        out.force[3 * s + 1] = static_cast<float>(f.y);
        out.force[3 * s + 2] = static_cast<float>(f.z);
        if (!load.hasCentre) {
            continue;
        }
        const RoomPoint c = frame.ToRoom(load.copX, load.copY, 0.0);
        out.centre[3 * s] = static_cast<float>(frame.centre.x + c.x);
        out.centre[3 * s + 1] = static_cast<float>(frame.centre.y + c.y);
        out.centre[3 * s + 2] = static_cast<float>(frame.centre.z + c.z);
        // The free moment on the subject about the room's vertical, in newton-metres.
        const double vertical = Component(frame.axes[2], up) * load.freeMoment;
        out.freeMoment[s] = static_cast<float>(vertical * metresPerUnit);
    }
}

}  // namespace

bool GroundReactions::HasAny() const {
    return std::any_of(plates.begin(), plates.end(),
                       [](const PlateReactions& p) { return p.computed; });
}

GroundReactions ComputeGroundReactions(const Capture& capture, double threshold) {
    GroundReactions out;
    out.threshold = threshold;
    const AnalogData& analog = capture.analog;
    out.sampleCount = analog.SampleCount();
    out.samplesPerFrame = analog.samplesPerFrame;
    out.rate = analog.rate;
    out.metresPerUnit = MetresPer(capture.info.units).value_or(0.001);
    const std::size_t count = capture.forcePlatforms.plates.size();
    out.plates.resize(count);
    if (count > 0 && analog.IsEmpty()) {
        out.notes.push_back(
            "The file has force platforms but no analog samples to compute them from.");
        return out;
    }
    const int up = UpIndex(capture);
    for (std::size_t p = 0; p < count; ++p) {
        PlateReactions& plate = out.plates[p];
        plate.frame = MakePlateFrame(capture.forcePlatforms.plates[p].corners);
        const std::optional<PlateRecipe> recipe =
            MakeRecipe(capture, p, out.metresPerUnit, out.notes);
        if (!recipe) {
            continue;
        }
        if (!plate.frame.valid) {
            out.notes.push_back(PlateName(p) +
                                "'s corners span no plane; its forces are given in the room's "
                                "axes about its corners' middle.");
        }
        try {
            plate.force.assign(3 * out.sampleCount, 0.0f);
            plate.centre.assign(3 * out.sampleCount, kNoValue);
            plate.freeMoment.assign(out.sampleCount, kNoValue);
        } catch (const std::bad_alloc&) {
            plate = PlateReactions{};
            out.notes.push_back(PlateName(p) + "'s forces are too many to hold; it is left out.");
            continue;
        }
        Compute(analog, *recipe, threshold, out.metresPerUnit, up, plate);
        plate.computed = true;
    }
    return out;
}

std::optional<FrameReaction> ReactionAtFrame(const GroundReactions& reactions, std::size_t plate,
                                             std::size_t frame) {
    if (plate >= reactions.plates.size() || !reactions.plates[plate].computed ||
        reactions.samplesPerFrame == 0) {
        return std::nullopt;
    }
    const PlateReactions& p = reactions.plates[plate];
    const std::size_t begin = frame * reactions.samplesPerFrame;
    const std::size_t end = std::min(begin + reactions.samplesPerFrame, reactions.sampleCount);
    if (begin >= end) {
        return std::nullopt;
    }
    FrameReaction r;
    std::size_t centres = 0;
    for (std::size_t s = begin; s < end; ++s) {
        const RoomPoint f = p.Force(s);
        r.force = {r.force.x + f.x, r.force.y + f.y, r.force.z + f.z};
        if (p.HasCentre(s)) {
            const RoomPoint c = p.Centre(s);
            r.centre = {r.centre.x + c.x, r.centre.y + c.y, r.centre.z + c.z};
            ++centres;
        }
    }
    const double n = static_cast<double>(end - begin);
    r.force = {r.force.x / n, r.force.y / n, r.force.z / n};
    if (centres > 0) {
        const double m = static_cast<double>(centres);
        r.centre = {r.centre.x / m, r.centre.y / m, r.centre.z / m};
        r.hasCentre = true;
    }
    return r;
}

}  // namespace kinovo
