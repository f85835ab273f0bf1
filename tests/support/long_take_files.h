// The files of an hour-long recording for the benchmarks: a take of 360,000 frames (an hour at
// 100 Hz) of the 58 markers of the shipped take 135, repeated and numbered on, as a take text
// (about 430 MB) and as a C3D file of floats in millimetres, Z up, every point seen (about
// 330 MB). They are made once into a folder and kept for later runs.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/take_text_reader.h"
#include "core/io/take_texts.h"
#include "resources/shipped_takes.h"
#include "tests/support/c3d_writer.h"

namespace kinovo::testing {

inline constexpr std::size_t kLongTakeFrames = 360000;
inline constexpr int kLongTakeSource = 135;

namespace long_take_detail {

// The records of the source take, each without its frame number and time: " v v ... v \n".
inline std::vector<std::string_view> SourceRecords(std::string_view text,
                                                   std::string_view& header) {
    std::vector<std::string_view> records;
    std::size_t end = text.find("\\n");
    header = text.substr(0, end + 2);
    for (std::size_t start = end + 2; (end = text.find("\\n", start)) != std::string_view::npos;
         start = end + 2) {
        std::string_view record = text.substr(start, end + 2 - start);
        // Past " frame time".
        for (int token = 0; token < 2; ++token) {
            record.remove_prefix(record.find_first_not_of(' '));
            record.remove_prefix(record.find(' '));
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace long_take_detail

// The take text: the source take's header, then its records over and over, numbered on. The
// shipped takes must be registered (RegisterShippedTakes).
inline bool WriteLongTakeText(const std::filesystem::path& path) {
    std::string_view header;
    const std::vector<std::string_view> records =
        long_take_detail::SourceRecords(*FindTakeText(kLongTakeSource), header);
    std::ofstream file(path, std::ios::binary);
    file << header;
    char head[48];
    for (std::size_t f = 0; f < kLongTakeFrames; ++f) {
        std::snprintf(head, sizeof head, " %zu %.4f", f + 1, static_cast<double>(f) / 100.0);
        file << head << records[f % records.size()];
    }
    return static_cast<bool>(file);
}

// The same motion as a C3D file of floats in millimetres, Z up, every point seen.
inline bool WriteLongTakeC3d(const std::filesystem::path& path) {
    const TakeTextReading source =
        ReadTakeText(*FindTakeText(kLongTakeSource), TakeTextMarkers::all);
    if (!source.result) {
        return false;
    }
    const MarkerData& data = source.data;
    C3dWriter writer;
    writer.labels = data.Names();
    writer.frames = kLongTakeFrames;
    writer.saturateHeaderFrames = true;  // more frames than the header's 16 bits hold
    writer.sample = [&data](std::size_t f, std::size_t k) {
        // Marker space (x, y, z) in mm back to the room's (X, Y, Z) = (-x, -z, y).
        const Sample3f& s = data.FrameSamples(f % data.FrameCount())[k];
        return C3dSample{-s.x, -s.z, s.y, 1.0};
    };
    const std::vector<std::byte> bytes = writer.Bytes();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// The two files in dir, made where they are missing; false when one cannot be written.
inline bool MakeLongTakeFiles(const std::filesystem::path& dir, std::filesystem::path& text,
                              std::filesystem::path& c3d) {
    std::filesystem::create_directories(dir);
    text = dir / "hour_take.txt";
    c3d = dir / "hour_take.c3d";
    RegisterShippedTakes();
    if (!std::filesystem::exists(text) && !WriteLongTakeText(text)) {
        std::fprintf(stderr, "cannot write %s\n", text.c_str());
        return false;
    }
    if (!std::filesystem::exists(c3d) && !WriteLongTakeC3d(c3d)) {
        std::fprintf(stderr, "cannot write %s\n", c3d.c_str());
        return false;
    }
    return true;
}

}  // namespace kinovo::testing
