// The video file: pictures in, an H.264 video in an MP4 file out, through FFmpeg's libraries. The
// pictures are 32-bit 0xAARRGGBB pixels (the renderer's read-back image), converted to the YUV
// 4:2:0 that players expect. The file is written to a temporary file beside the target and put in
// place only when finished, so a cancelled or failed export leaves nothing behind and never
// touches a file already at the target. No Qt, no OpenGL: the scene's exporter feeds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/result.h"

namespace kinovo {

struct VideoFormat {
    int width = 640;  // both even: 4:2:0 halves them
    int height = 480;
    double frameRate = 100.0;  // frames per second, positive
};

// The checks Open makes of a format, for callers that ask before drawing anything: no message
// when it can be written, else what is wrong, in the user's terms.
Message VideoFormatProblem(const VideoFormat& format);

class CVideoWriter {
public:
    // Starts a video of format at path: the temporary file beside it and the encoder. Fails, with
    // the reason, for a format VideoFormatProblem refuses, a missing encoder, or a file that
    // cannot be made.
    static Result<std::unique_ptr<CVideoWriter>> Open(const std::string& path,
                                                      const VideoFormat& format);

    // A writer that was not finished removes its temporary file: nothing reaches the target.
    ~CVideoWriter();
    CVideoWriter(const CVideoWriter&) = delete;
    CVideoWriter& operator=(const CVideoWriter&) = delete;

    // Adds one picture of the format's size: rows top first, stride bytes apart, each pixel a
    // 32-bit 0xAARRGGBB word in the machine's byte order (QImage::Format_RGB32).
    Status WriteFrame(const std::uint8_t* pixels, std::ptrdiff_t stride);

    // Drains the encoder, completes the file and renames it over the target. After a failure the
    // target is as it was.
    Status Finish();

    std::uint64_t FramesWritten() const;
    const VideoFormat& Format() const;

private:
    struct Impl;
    explicit CVideoWriter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_pImpl;
};

}  // namespace kinovo
