#include "cli/render_options.h"

#include <charconv>
#include <limits>

#include "cli/help_formatter.h"
#include "cli/parse_arguments.h"
#include "cli/take_argument.h"
#include "cli/whole_number.h"

namespace kinovo {

namespace {

constexpr const char* kDescription =
    "Draws frames of a take with the viewer's renderer, effect and camera presets, without a "
    "window, as numbered PNG files (DIR/frame_000123.png) or one H.264 MP4 video. TAKE is a "
    "built-in take's id (130 to 139), a take text, a C3D file or a TRC file. The camera looks from "
    "the preset's direction and frames the subject over the frames drawn, unless --distance or "
    "--height places it as the viewer's camera would be placed.";

constexpr const char* kFooter =
    "It needs an X display (xvfb-run -a gives one). Exit status: 0 on success; 1 when the take\n"
    "cannot be loaded, there is no display or graphics, or a file cannot be written; 2 on a usage\n"
    "error.";

// The least --distance: the camera's own floor on its distance.
constexpr float kMinimumDistance = 0.01f;

std::optional<float> ParseDecimal(const std::string& text) {
    float value = 0.0f;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last || !(value > -1e6f && value < 1e6f)) {
        return std::nullopt;
    }
    return value;
}

// "A:B" or "A:B:STEP", whole numbers with A <= B and STEP >= 1.
bool ParseFrames(const std::string& text, RenderOptions& options) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::size_t second = text.find(':', colon + 1);
    const auto first = ParseWholeNumber<std::uint32_t>(text.substr(0, colon));
    const auto end = ParseWholeNumber<std::uint32_t>(text.substr(colon + 1, second - colon - 1));
    const auto step = second == std::string::npos
                          ? std::optional<std::uint32_t>(1)
                          : ParseWholeNumber<std::uint32_t>(text.substr(second + 1));
    if (!first || !end || !step || *first > *end || *step == 0) {
        return false;
    }
    options.first = *first;
    options.end = *end;
    options.step = *step;
    return true;
}

// "WxH", whole numbers from 1 to 4096.
bool ParseSize(const std::string& text, RenderOptions& options) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const auto width = ParseWholeNumber<int>(text.substr(0, x));
    const auto height = ParseWholeNumber<int>(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxPictureSide ||
        *height > kMaxPictureSide) {
        return false;
    }
    options.pictureWidth = *width;
    options.pictureHeight = *height;
    return true;
}

// The option values as given, read into options once CLI11 has sorted them out.
struct RawValues {
    std::string take, frames, size, fps, preset, distance, height, floorAtFeet;
};

Status ReadValues(const RawValues& raw, RenderOptions& options) {
    const std::optional<TakeSource> take = ParseTakeArgument(raw.take);
    if (!take) {
        return Status::Failure("no such take: " + raw.take);
    }
    options.take = *take;
    if (!raw.frames.empty() && !ParseFrames(raw.frames, options)) {
        return Status::Failure(
            "--frames takes A:B or A:B:STEP with whole numbers A <= B, STEP >= 1");
    }
    if (!raw.size.empty() && !ParseSize(raw.size, options)) {
        return Status::Failure("--size takes WxH, whole numbers from 1 to 4096");
    }
    if (!raw.fps.empty()) {
        const auto fps = ParseDecimal(raw.fps);
        if (!fps || !(*fps > 0.0f) || *fps > 1000.0f) {
            return Status::Failure("--fps takes frames per second, above 0 and at most 1000");
        }
        options.fps = *fps;
    }
    if (!raw.preset.empty()) {
        const auto preset = ParseWholeNumber<int>(raw.preset);
        if (!preset || *preset > 9) {
            return Status::Failure("--preset takes a digit, 0 to 9");
        }
        options.preset = *preset;
    }
    if (!raw.distance.empty()) {
        options.distance = ParseDecimal(raw.distance);
        if (!options.distance || *options.distance < kMinimumDistance) {
            return Status::Failure("--distance takes metres, at least 0.01");
        }
    }
    if (!raw.floorAtFeet.empty()) {
        if (raw.floorAtFeet == "on" || raw.floorAtFeet == "off") {
            options.floorAtFeet = raw.floorAtFeet == "on";
        } else if (raw.floorAtFeet != "auto") {
            return Status::Failure("--floor-at-feet takes auto, on or off: " + raw.floorAtFeet);
        }
    }
    if (!raw.height.empty()) {
        options.height = ParseDecimal(raw.height);
        if (!options.height) {
            return Status::Failure("--height takes metres");
        }
    }
    return Status::Ok();
}

// Pictures need their frames and folder; a video takes the whole take unless --frames limits it,
// every frame of the range, at an even size.
Status CheckOutputs(const CLI::Option* frames, const CLI::Option* fps, RenderOptions& options) {
    if (options.videoPath.empty()) {
        if (fps->count() > 0) {
            return Status::Failure("--fps is for --video");
        }
        if (frames->count() == 0) {
            return Status::Failure("no --frames given");
        }
        if (options.outDir.empty()) {
            return Status::Failure("no --out given");
        }
        return Status::Ok();
    }
    if (!options.outDir.empty()) {
        return Status::Failure("--out and --video exclude each other");
    }
    if (options.step != 1) {
        return Status::Failure("--frames takes A:B with --video");
    }
    if (options.pictureWidth % 2 != 0 || options.pictureHeight % 2 != 0) {
        return Status::Failure("--size takes even numbers with --video");
    }
    if (frames->count() == 0) {
        options.first = 0;
        options.end = std::numeric_limits<std::uint32_t>::max();
    }
    return Status::Ok();
}

}  // namespace

Result<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args) {
    RenderOptions options;
    RawValues raw;
    CLI::App app(kDescription, "kinovo-render");
    app.footer(kFooter);
    UseHelpFormatter(app, kRenderUsage, "kinovo-render " KINOVO_VERSION);
    app.add_option("TAKE", raw.take, "a built-in take's id, a take text, a C3D or a TRC file")
        ->required();
    CLI::Option* frames =
        app.add_option("--frames", raw.frames,
                       "frames A <= f < B, every STEP-th (pictures; a video takes A:B, and the "
                       "whole take without it)")
            ->type_name("A:B[:STEP]");
    app.add_option("--out", options.outDir, "the folder for the PNG files (made when missing)")
        ->type_name("DIR");
    app.add_option("--video", options.videoPath, "film the frames into one H.264 MP4 file")
        ->type_name("OUT.mp4");
    CLI::Option* fps =
        app.add_option("--fps", raw.fps,
                       "the video's frames per second, above 0 and at most 1000 (default: the "
                       "take's own)")
            ->type_name("N");
    app.add_option("--size", raw.size,
                   "the picture's size, 1 to 4096 pixels a side, even with --video (default "
                   "640x480)")
        ->type_name("WxH");
    app.add_flag("--skin", options.skin, "draw the skinned body");
    app.add_flag("!--no-markers", options.markers, "leave the markers out");
    app.add_flag("!--no-skeleton", options.skeleton, "leave the skeleton out");
    app.add_flag("--model-points", options.modelPoints,
                 "draw a file's model points (segment origins and axes, joint centres) beside "
                 "its markers");
    app.add_flag("--floor", options.floor, "draw the floor grid and the room's axes");
    app.add_option("--floor-at-feet", raw.floorAtFeet,
                   "the floor grid and the shadows at the take's lowest foot: on, off, or auto "
                   "(the default: on for a capture file whose feet never come within 5 cm of its "
                   "floor)")
        ->type_name("auto|on|off");
    app.add_flag("--forces", options.forces,
                 "draw each force platform's outline and its force as an arrow from the centre "
                 "of pressure");
    app.add_option("--force-scale", options.forceScale,
                   "millimetres of arrow per newton, 0.001 to 1000 (default 1)")
        ->type_name("MM")
        ->check(Quiet(CLI::Range(0.001f, 1000.0f)));
    app.add_option("--preset", raw.preset,
                   "the digit key's viewing direction, 0 to 9 (default 2, the front)")
        ->type_name("N");
    app.add_option("--distance", raw.distance,
                   "metres from the camera to its target, at least 0.01, instead of framing the "
                   "subject (default 1 with --height)")
        ->type_name("M");
    app.add_option("--height", raw.height,
                   "metres the target is raised above the floor, instead of framing the subject "
                   "(default 0 with --distance)")
        ->type_name("M");

    if (Status parsed = ParseArguments(app, args, options.text); !parsed) {
        return parsed;
    }
    if (!options.text.empty()) {
        return options;
    }
    if (Status read = ReadValues(raw, options); !read) {
        return read;
    }
    if (Status checked = CheckOutputs(frames, fps, options); !checked) {
        return checked;
    }
    return options;
}

}  // namespace kinovo
