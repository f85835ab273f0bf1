// The text of many frames, one line or row each, written side by side on the machine's cores: an
// hour-long motion's BVH or angle table is tens of millions of numbers. Each thread writes a part
// of kLinePartFrames frames at a time, and the parts are joined in frame order, so the text is
// what one thread writing every frame in turn gives.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "core/frame_blocks.h"

namespace kinovo {

inline constexpr std::uint32_t kLinePartFrames = 2048;

// Appends appendFrame(part, f) for the frames first <= f < end to text, in frame order.
// appendFrame may throw std::bad_alloc only, which is thrown again here once every thread is done.
template <class AppendFrame>
void AppendFrameLines(std::string& text, std::uint32_t first, std::uint32_t end,
                      AppendFrame appendFrame) {
    if (first >= end) {
        return;
    }
    const unsigned threads = FrameThreads(0, end - first);
    std::vector<std::string> parts(threads);
    std::atomic<bool> outOfMemory{false};
    const std::size_t textBefore = text.size();
    for (std::uint64_t from = first; from < end; from += threads * kLinePartFrames) {
        RunSideBySide(threads, [&](unsigned t) {
            const auto partFirst = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(end, from + t * kLinePartFrames));
            const auto partEnd = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(end, std::uint64_t{partFirst} + kLinePartFrames));
            parts[t].clear();
            try {
                for (std::uint32_t f = partFirst; f < partEnd; ++f) {
                    appendFrame(parts[t], f);
                }
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
            }
        });
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        for (const std::string& part : parts) {
            text += part;
        }
        // Room for the rest at the first round's length per frame and a little more, so that
        // the text is not moved as it grows.
        if (from == first) {
            const std::uint64_t done =
                std::min<std::uint64_t>(end - first, threads * kLinePartFrames);
            const std::size_t perFrame = (text.size() - textBefore) / done + 1;
            text.reserve(text.size() + (end - first - done) * perFrame * 21 / 20);
        }
    }
}

}  // namespace kinovo
