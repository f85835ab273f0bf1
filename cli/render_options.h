// The command line of kinovo-render, parsed by CLI11 into plain options so that its rules can be
// tested without running the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "core/take_source.h"

namespace kinovo {

// The forms of the command, for the help and for a usage error.
inline constexpr const char* kRenderUsage =
    "usage: kinovo-render (TAKE_ID | FILE) --frames A:B[:STEP] --out DIR [--size WxH] [--skin]\n"
    "                     [--no-markers] [--no-skeleton] [--model-points] [--floor]\n"
    "                     [--floor-at-feet auto|on|off] [--preset N] [--distance M] [--height M]\n"
    "                     [--forces [--force-scale MM]]\n"
    "       kinovo-render (TAKE_ID | FILE) --video OUT.mp4 [--fps N] [--size WxH] [--frames A:B]\n"
    "                     [--skin] [--no-markers] [--no-skeleton] [--model-points] [--floor]\n"
    "                     [--floor-at-feet auto|on|off] [--preset N] [--distance M] [--height M]\n"
    "                     [--forces [--force-scale MM]]\n"
    "       kinovo-render --help | --version";

// The largest side of a picture.
inline constexpr int kMaxPictureSide = 4096;

// The viewer's camera distance at start-up, which --height alone keeps.
inline constexpr float kDefaultDistance = 1.0f;

struct RenderOptions {
    TakeSource take;          // a built-in take or a file
    std::uint32_t first = 0;  // frames first <= f < end, every step-th
    std::uint32_t end = 0;    // a video without --frames: the whole take
    std::uint32_t step = 1;
    std::string outDir;      // PNG files go here, or
    std::string videoPath;   // one H.264 MP4 file goes here
    double fps = 0.0;        // the video's frames per second; 0 for the take's own
    int pictureWidth = 640;  // the picture's size; a video's sides are even
    int pictureHeight = 480;
    bool skin = false;
    bool markers = true;
    bool skeleton = true;
    bool floor = false;        // the floor grid and the room's axes
    bool modelPoints = false;  // a file's model points beside its markers
    // The floor grid and the shadows at the take's feet; nothing: as the viewer decides it.
    std::optional<bool> floorAtFeet;
    // The force platforms' outlines and force arrows, forceScale millimetres per newton.
    bool forces = false;
    float forceScale = 1.0f;
    int preset = 2;  // the digit key's view: 2 looks at the subject's front
    // Metres from the target, and metres the target is raised above the floor. Without either
    // the camera frames the subject from the preset's direction.
    std::optional<float> distance;
    std::optional<float> height;
    // --help or --version: the text to print, and nothing else to do.
    std::string text;

    bool FramesSubject() const { return !distance && !height; }
};

// Parses the arguments after the program name. A usage error is a failure whose message says
// what is wrong.
Result<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args);

}  // namespace kinovo
