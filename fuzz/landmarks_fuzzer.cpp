// Fuzzes the landmark reader: the whole input as the landmark file, and its first bytes as one
// line. The reader must never read past the data, a read that succeeds gives finite landmarks
// only, and a failed read must leave the landmarks as they were.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "render/skin/landmarks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::istringstream in(text);
    kinovo::Landmarks landmarks;
    landmarks.fill(kinovo::Vector3{7.0f, 7.0f, 7.0f});
    const kinovo::Landmarks before = landmarks;
    if (kinovo::ReadLandmarks(in, landmarks)) {
        for (const kinovo::Vector3& p : landmarks) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                std::abort();  // a value that is not finite was let through
            }
        }
        kinovo::ComputeTemplateSpans(landmarks);
    } else if (std::memcmp(&before, &landmarks, sizeof landmarks) != 0) {
        std::abort();  // a refused file changed the landmarks
    }

    // One line as the reader hands it over: at most the line limit, NUL-terminated.
    std::string line = text.substr(0, std::min(text.size(), kinovo::kLandmarkLineLimit));
    line = line.substr(0, line.find('\0'));
    kinovo::Vector3 point;
    kinovo::ParseLandmarkLine(line.c_str(), point);
    return 0;
}
