#include "core/io/position_csv.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "core/io/frame_lines.h"
#include "core/io/general_digits.h"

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

// "frame,time," or "frame,": the start every row of a frame shares (negative time: none).
std::string_view RowStart(char (&buffer)[64], std::uint32_t frame, double time) {
    char* const last = buffer + sizeof buffer;
    char* out = std::to_chars(buffer, last, frame).ptr;
    *out++ = ',';
    if (time >= 0.0) {
        // Nine significant digits, as printf's "%.9g" writes them.
        out = std::to_chars(out, last, time, std::chars_format::general, 9).ptr;
        *out++ = ',';
    }
    return {buffer, static_cast<std::size_t>(out - buffer)};
}

// start, name, then ",x,y,z" to nine significant digits ("%.9g"), or empty fields where xyz is
// null.
void AppendRow(std::string& csv, std::string_view start, std::string_view name, const float* xyz) {
    csv += start;
    csv += name;
    if (xyz == nullptr) {
        csv += ",,,\n";
        return;
    }
    char row[3 * (kGeneralNineBytes + 1) + 1];
    char* out = row;
    for (int c = 0; c < 3; ++c) {
        *out++ = ',';
        out = PutGeneralNine(out, xyz[c]);
    }
    *out++ = '\n';
    csv.append(row, out);
}

// A sink that collects the text, for the tables asked for whole.
std::string Collected(const std::function<Status(const TextSink&)>& stream) {
    std::string text;
    stream([&text](std::string_view piece) {
        text += piece;
        return Status::Ok();
    });
    return text;
}

// Poses its own copy of the figure at each frame and writes the frame's joints.
class CJointRows {
public:
    CJointRows(const CFigure& figure, const CMotionData& motion, const SolvedMask& solved)
        : m_pFigure(std::make_shared<CFigure>()), m_motion(motion), m_solved(solved) {
        CopyFigure(figure, *m_pFigure);
        for (std::size_t j = 0; j < m_pFigure->JointCount(); ++j) {
            m_names.push_back(std::to_string(j));
        }
    }

    void operator()(std::string& csv, std::uint32_t f) {
        CFigure& figure = *m_pFigure;
        ApplyMotionFrame(figure, m_motion, f);
        char buffer[64];
        const std::string_view start = RowStart(buffer, f, f / m_motion.frameRate);
        for (std::size_t j = 0; j < figure.JointCount(); ++j) {
            const Vector3 p = figure.GetJointPosition(j);
            const float xyz[3] = {p.x, p.y, p.z};
            AppendRow(csv, start, m_names[j], m_solved.IsSolved(f, j) ? xyz : nullptr);
        }
    }

private:
    std::shared_ptr<CFigure> m_pFigure;
    const CMotionData& m_motion;
    const SolvedMask& m_solved;
    std::vector<std::string> m_names;
};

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
    char buffer[64];
    const std::string_view start = RowStart(buffer, f, -1.0);
    for (std::size_t k = 0; k < markers.MarkerCount(); ++k) {
        Point3d p;
        const bool recorded = markers.Read(f, k, p);
        const float xyz[3] = {static_cast<float>(p.x), static_cast<float>(p.y),
                              static_cast<float>(p.z)};
        AppendRow(csv, start, names[k], recorded ? xyz : nullptr);
        if (filledColumn) {
            // The row's line end makes way for the flag.
            csv.back() = ',';
            csv += markers.IsFilled(f, k) ? "1\n" : "0\n";
        }
    }
}

}  // namespace

Status StreamJointsCsv(const CFigure& figure, const CMotionData& motion, const SolvedMask& solved,
                       std::uint32_t first, std::uint32_t end, const TextSink& sink) {
    if (Status given = sink("frame,time,joint,x,y,z\n"); !given) {
        return given;
    }
    end = std::min(end, motion.frameCount);
    return StreamFrameLines(
        first, end, [&] { return CJointRows(figure, motion, solved); }, sink);
}

std::string FormatJointsCsv(const CFigure& figure, const CMotionData& motion,
                            const SolvedMask& solved, std::uint32_t first, std::uint32_t end) {
    return Collected([&](const TextSink& sink) {
        return StreamJointsCsv(figure, motion, solved, first, end, sink);
    });
}

Status StreamMarkersCsv(const MarkerView& markers, std::uint32_t first, std::uint32_t end,
                        bool filledColumn, const TextSink& sink) {
    if (Status given = sink(filledColumn ? "frame,marker,x,y,z,filled\n" : "frame,marker,x,y,z\n");
        !given) {
        return given;
    }
    const std::vector<std::string> names = CsvNames(markers);
    const auto frames =
        static_cast<std::uint32_t>(std::min<std::size_t>(end, markers.FrameCount()));
    return StreamFrameLines(
        first, frames,
        [&] {
            return [&](std::string& csv, std::uint32_t f) {
                AppendMarkerRows(csv, f, markers, names, filledColumn);
            };
        },
        sink);
}

std::string FormatMarkersCsv(const MarkerView& markers, std::uint32_t first, std::uint32_t end,
                             bool filledColumn) {
    return Collected([&](const TextSink& sink) {
        return StreamMarkersCsv(markers, first, end, filledColumn, sink);
    });
}

}  // namespace kinovo
