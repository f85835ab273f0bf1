// The text of many frames, one line or row each (or one row per marker of a frame), written side
// by side on the machine's cores: an hour-long motion's BVH or an hour's markers table is tens of
// millions of numbers. Each round, every thread writes a part of consecutive frames, and the parts
// go on in frame order, so the text is what one thread writing every frame in turn gives. While
// one round goes to the sink (a file being written), the threads write the next. The parts are
// sized to about kLinePartBytes each (measured on the first round), so that a streamed text holds
// no more than two rounds of them, whatever a frame's size.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/frame_blocks.h"
#include "core/io/text_stream.h"

namespace kinovo {

inline constexpr std::size_t kLinePartBytes = std::size_t{2} << 20;
// The first round's parts, which measure a frame's text.
inline constexpr std::uint32_t kFirstPartFrames = 64;
inline constexpr std::uint32_t kMostPartFrames = 1u << 16;

// Gives the text of the frames first <= f < end to sink, part by part in frame order. Each thread
// writes its frames with an appender of its own, made by makeAppender() on the calling thread
// (state such as a figure to pose): appender(part, f) appends frame f to part. An appender may
// throw std::bad_alloc only, which is thrown again here once every thread is done. The sink's
// first failure ends the streaming and is returned.
template <class MakeAppender>
Status StreamFrameLines(std::uint32_t first, std::uint32_t end, MakeAppender makeAppender,
                        const TextSink& sink) {
    if (first >= end) {
        return Status::Ok();
    }
    const unsigned threads = FrameThreads(0, end - first);
    std::vector<decltype(makeAppender())> appenders;
    appenders.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) {
        appenders.push_back(makeAppender());
    }
    // Two rounds of parts: one written by the threads while the sink takes the other.
    std::vector<std::string> rounds[2] = {std::vector<std::string>(threads),
                                          std::vector<std::string>(threads)};
    std::atomic<bool> outOfMemory{false};
    const auto format = [&](std::vector<std::string>& parts, std::uint64_t from,
                            std::uint32_t partFrames) {
        RunSideBySide(threads, [&](unsigned t) {
            const auto partFirst =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(end, from + t * partFrames));
            const auto partEnd = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(end, std::uint64_t{partFirst} + partFrames));
            parts[t].clear();
            try {
                for (std::uint32_t f = partFirst; f < partEnd; ++f) {
                    appenders[t](parts[t], f);
                }
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
            }
        });
    };
    const auto give = [&sink](const std::vector<std::string>& parts) {
        for (const std::string& part : parts) {
            if (!part.empty()) {
                if (Status given = sink(part); !given) {
                    return given;
                }
            }
        }
        return Status::Ok();
    };
    std::future<Status> giving;
    std::uint32_t partFrames = kFirstPartFrames;
    int current = 0;
    for (std::uint64_t from = first; from < end; current = 1 - current) {
        const std::uint64_t done =
            std::min<std::uint64_t>(end - from, std::uint64_t{threads} * partFrames);
        format(rounds[current], from, partFrames);
        // The round before has been given meanwhile.
        if (giving.valid()) {
            if (Status given = giving.get(); !given) {
                return given;
            }
        }
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        std::size_t bytes = 0;
        for (const std::string& part : rounds[current]) {
            bytes += part.size();
        }
        from += done;
        partFrames = static_cast<std::uint32_t>(std::clamp<std::size_t>(
            kLinePartBytes / std::max<std::size_t>(1, bytes / done), 1, kMostPartFrames));
        if (from >= end) {
            return give(rounds[current]);
        }
        try {
            giving = std::async(std::launch::async, give, std::cref(rounds[current]));
        } catch (const std::system_error&) {
            if (Status given = give(rounds[current]); !given) {
                return given;
            }
        }
    }
    return Status::Ok();
}

// Appends appendFrame(part, f) for the frames first <= f < end to text, in frame order.
// appendFrame may throw std::bad_alloc only, which is thrown again here once every thread is done.
template <class AppendFrame>
void AppendFrameLines(std::string& text, std::uint32_t first, std::uint32_t end,
                      AppendFrame appendFrame) {
    bool reserved = false;
    const std::size_t textBefore = text.size();
    StreamFrameLines(
        first, end, [&appendFrame] { return appendFrame; },
        [&](std::string_view part) {
            text.append(part);
            // Room for the rest at the first round's length per frame and a little more, so that
            // the text is not moved as it grows.
            if (!reserved) {
                reserved = true;
                const std::size_t perFrame = (text.size() - textBefore) / kFirstPartFrames + 1;
                text.reserve(text.size() + std::size_t{end - first} * perFrame * 21 / 20);
            }
            return Status::Ok();
        });
}

}  // namespace kinovo
