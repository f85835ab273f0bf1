#include "core/mapping/label_digest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kinovo {

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

void Mix(std::uint64_t& hash, unsigned char byte) {
    hash ^= byte;
    hash *= kFnvPrime;
}

}  // namespace

std::string LabelDigest(std::span<const std::string> labels) {
    std::vector<std::string> sorted(labels.begin(), labels.end());
    std::sort(sorted.begin(), sorted.end());
    std::uint64_t hash = kFnvOffset;
    for (const std::string& label : sorted) {
        std::uint64_t length = label.size();
        for (int b = 0; b < 8; ++b, length >>= 8) {
            Mix(hash, static_cast<unsigned char>(length & 0xff));
        }
        for (const char c : label) {
            Mix(hash, static_cast<unsigned char>(c));
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace kinovo
