// The files of the memory benchmark's cases beyond the hour-long take: a capture whose frames
// hold almost nothing (one point over 8 million frames, 64 MB of integer storage; a TRC of 2
// million rows with no value), the mapping that sends every role to that one point, and a large
// recording whose markers table is gigabytes (10 minutes of 100 markers at 1000 Hz, 960 MB of
// floats). They are made once into a folder and kept for later runs.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/marker_roles.h"
#include "tests/support/c3d_writer.h"

namespace kinovo::testing {

inline constexpr std::size_t kOnePointFrames = 8000000;
inline constexpr std::size_t kEmptyTrcRows = 2000000;
inline constexpr std::size_t kWideFrames = 600000;
inline constexpr std::size_t kWideMarkers = 100;

inline bool WriteBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// One point "P", integers, seen at every frame.
inline bool WriteOnePointC3d(const std::filesystem::path& path) {
    C3dWriter writer;
    writer.labels = {"P"};
    writer.floats = false;
    writer.frames = kOnePointFrames;
    writer.saturateHeaderFrames = true;
    writer.sample = [](std::size_t, std::size_t) { return C3dSample{100.0, 200.0, 900.0, 1.0}; };
    return WriteBytes(path, writer.Bytes());
}

// Every role given by the one point.
inline bool WriteOnePointMapping(const std::filesystem::path& path) {
    std::ofstream file(path);
    for (int k = 0; k < kMarkerCount; ++k) {
        file << MarkerName(static_cast<MarkerId>(k)) << " = P\n";
    }
    return static_cast<bool>(file);
}

inline bool WriteEmptyRowsTrc(const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary);
    file << "PathFileType\t4\t(X/Y/Z)\tempty.trc\n"
            "DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\tOrigDataRate\t"
            "OrigDataStartFrame\tOrigNumFrames\n"
         << "100\t100\t" << kEmptyTrcRows << "\t1\tmm\t100\t1\t" << kEmptyTrcRows
         << "\nFrame#\tTime\tP\t\t\n\t\tX1\tY1\tZ1\n\n";
    char row[64];
    for (std::size_t f = 0; f < kEmptyTrcRows; ++f) {
        const int n = std::snprintf(row, sizeof row, "%zu\t%.3f\t\t\t\n", f + 1, f / 100.0);
        file.write(row, n);
    }
    return static_cast<bool>(file);
}

// 100 markers drifting and swaying, floats, every point seen.
inline bool WriteWideC3d(const std::filesystem::path& path) {
    C3dWriter writer;
    for (std::size_t k = 0; k < kWideMarkers; ++k) {
        writer.labels.push_back("M" + std::to_string(k));
    }
    writer.frames = kWideFrames;
    writer.frameRate = 1000.0;
    writer.saturateHeaderFrames = true;
    writer.sample = [](std::size_t f, std::size_t k) {
        return C3dSample{100.0 + k + 0.01 * f, 200.0 - k + 0.003 * f,
                         900.0 + 50.0 * std::sin(f / 100.0), 1.0};
    };
    return WriteBytes(path, writer.Bytes());
}

struct MemoryCaseFiles {
    std::filesystem::path onePoint, onePointMapping, emptyTrc, wide;
};

// The files in dir, made where they are missing; false when one cannot be written.
inline bool MakeMemoryCaseFiles(const std::filesystem::path& dir, MemoryCaseFiles& files) {
    std::filesystem::create_directories(dir);
    files = {dir / "one_point_8m.c3d", dir / "one_point.map", dir / "empty_rows_2m.trc",
             dir / "ten_minutes_100_markers_1000hz.c3d"};
    const auto make = [](const std::filesystem::path& path,
                         bool (*write)(const std::filesystem::path&)) {
        if (std::filesystem::exists(path) || write(path)) {
            return true;
        }
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    };
    return make(files.onePoint, WriteOnePointC3d) &&
           make(files.onePointMapping, WriteOnePointMapping) &&
           make(files.emptyTrc, WriteEmptyRowsTrc) && make(files.wide, WriteWideC3d);
}

}  // namespace kinovo::testing
