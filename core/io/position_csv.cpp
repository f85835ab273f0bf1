#include "core/io/position_csv.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kinovo {

namespace {

// A name as one CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a
// line break.
std::string CsvField(const std::string& name) {
    if (name.find_first_of(",\"\r\n") == std::string::npos) {
        return name;
    }
    std::string field = "\"";
    for (const char c : name) {
        field += c == '"' ? "\"\"" : std::string(1, c);
    }
    return field + "\"";
}

// "frame,[time,]name,x,y,z": the time where the table has one (negative: none).
void AppendRow(std::string& csv, std::uint32_t frame, double time, const std::string& name,
               const float* xyz) {
    char row[128];
    if (time >= 0.0) {
        std::snprintf(row, sizeof row, "%u,%.9g,", frame, time);
    } else {
        std::snprintf(row, sizeof row, "%u,", frame);
    }
    csv += row;
    csv += name;
    if (xyz == nullptr) {
        csv += ",,,\n";
        return;
    }
    std::snprintf(row, sizeof row, ",%.9g,%.9g,%.9g\n", xyz[0], xyz[1], xyz[2]);
    csv += row;
}

}  // namespace

std::string FormatJointsCsv(CFigure& figure, const CMotionData& motion, const SolvedMask& solved,
                            std::uint32_t first, std::uint32_t end) {
    std::string csv = "frame,time,joint,x,y,z\n";
    for (std::uint32_t f = first; f < end && f < motion.frameCount; ++f) {
        ApplyMotionFrame(figure, motion, f);
        const double time = f / motion.frameRate;
        for (std::size_t j = 0; j < figure.JointCount(); ++j) {
            const Vector3 p = figure.GetJointPosition(j);
            const float xyz[3] = {p.x, p.y, p.z};
            AppendRow(csv, f, time, std::to_string(j), solved.IsSolved(f, j) ? xyz : nullptr);
        }
    }
    return csv;
}

namespace {

std::vector<std::string> CsvNames(const MarkerView& markers) {
    std::vector<std::string> names;
    for (const std::string& name : markers.Names()) {
        names.push_back(CsvField(name));
    }
    return names;
}

// The rows of every marker of markers at frame f, in single precision, as the markers are drawn.
void AppendMarkerRows(std::string& csv, std::uint32_t f, const MarkerView& markers,
                      const std::vector<std::string>& names, bool filledColumn) {
    for (std::size_t k = 0; k < markers.MarkerCount(); ++k) {
        Point3d p;
        const bool recorded = markers.Read(f, k, p);
        const float xyz[3] = {static_cast<float>(p.x), static_cast<float>(p.y),
                              static_cast<float>(p.z)};
        AppendRow(csv, f, -1.0, names[k], recorded ? xyz : nullptr);
        if (filledColumn) {
            // The row's line end makes way for the flag.
            csv.back() = ',';
            csv += markers.IsFilled(f, k) ? "1\n" : "0\n";
        }
    }
}

}  // namespace

std::string FormatMarkersCsv(const MarkerView& markers, std::uint32_t first, std::uint32_t end,
                             bool filledColumn) {
    std::string csv = filledColumn ? "frame,marker,x,y,z,filled\n" : "frame,marker,x,y,z\n";
    const std::vector<std::string> names = CsvNames(markers);
    const auto frames =
        static_cast<std::uint32_t>(std::min<std::size_t>(end, markers.FrameCount()));
    for (std::uint32_t f = first; f < frames; ++f) {
        AppendMarkerRows(csv, f, markers, names, filledColumn);
    }
    return csv;
}

}  // namespace kinovo
