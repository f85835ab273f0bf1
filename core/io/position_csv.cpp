#include "core/io/position_csv.h"

#include <algorithm>
#include <charconv>
#include <cstring>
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

// Room for a row's ",x,y,z", its filled flag and its line end, beyond its start and name.
constexpr std::size_t kRowNumbersBytes = 3 * (kGeneralNineBytes + 1) + 3;

char* Put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// start, name, then ",x,y,z" to nine significant digits ("%.9g"), or empty fields where xyz is
// null; no line end. Returns the end of what it wrote.
char* PutRow(char* out, std::string_view start, std::string_view name, const float* xyz) {
    out = Put(out, start);
    out = Put(out, name);
    if (xyz == nullptr) {
        return Put(out, ",,,");
    }
    for (int c = 0; c < 3; ++c) {
        *out++ = ',';
        out = PutGeneralNine(out, xyz[c]);
    }
    return out;
}

// Appends a frame's rows to csv: putRows(out) writes at most `bound` bytes at out and returns
// their end. The rows are written straight into the part, a frame's room made at once, rather
// than a few characters at a time.
template <class PutRows>
void AppendFrameRows(std::string& csv, std::size_t bound, PutRows putRows) {
    const std::size_t before = csv.size();
    csv.resize(before + bound);
    char* const end = putRows(csv.data() + before);
    csv.resize(static_cast<std::size_t>(end - csv.data()));
}

// The most a frame's rows of `rows` names, each row starting with `start`, can take.
std::size_t FrameRowsBound(std::size_t rows, std::string_view start, std::size_t namesBytes) {
    return rows * (start.size() + kRowNumbersBytes) + namesBytes;
}

std::size_t TotalSize(const std::vector<std::string>& names) {
    std::size_t bytes = 0;
    for (const std::string& name : names) {
        bytes += name.size();
    }
    return bytes;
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
        m_namesBytes = TotalSize(m_names);
    }

    void operator()(std::string& csv, std::uint32_t f) {
        CFigure& figure = *m_pFigure;
        ApplyMotionFrame(figure, m_motion, f);
        char buffer[64];
        const std::string_view start = RowStart(buffer, f, f / m_motion.frameRate);
        const std::size_t joints = figure.JointCount();
        AppendFrameRows(csv, FrameRowsBound(joints, start, m_namesBytes), [&](char* out) {
            for (std::size_t j = 0; j < joints; ++j) {
                const Vector3 p = figure.GetJointPosition(j);
                const float xyz[3] = {p.x, p.y, p.z};
                out = PutRow(out, start, m_names[j], m_solved.IsSolved(f, j) ? xyz : nullptr);
                *out++ = '\n';
            }
            return out;
        });
    }

private:
    std::shared_ptr<CFigure> m_pFigure;
    const CMotionData& m_motion;
    const SolvedMask& m_solved;
    std::vector<std::string> m_names;
    std::size_t m_namesBytes = 0;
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
                      const std::vector<std::string>& names, std::size_t namesBytes,
                      bool filledColumn) {
    char buffer[64];
    const std::string_view start = RowStart(buffer, f, -1.0);
    const std::size_t count = markers.MarkerCount();
    AppendFrameRows(csv, FrameRowsBound(count, start, namesBytes), [&](char* out) {
        for (std::size_t k = 0; k < count; ++k) {
            Point3d p;
            const bool recorded = markers.Read(f, k, p);
            const float xyz[3] = {static_cast<float>(p.x), static_cast<float>(p.y),
                                  static_cast<float>(p.z)};
            out = PutRow(out, start, names[k], recorded ? xyz : nullptr);
            if (filledColumn) {
                out = Put(out, markers.IsFilled(f, k) ? ",1" : ",0");
            }
            *out++ = '\n';
        }
        return out;
    });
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
    const std::size_t namesBytes = TotalSize(names);
    const auto frames =
        static_cast<std::uint32_t>(std::min<std::size_t>(end, markers.FrameCount()));
    return StreamFrameLines(
        first, frames,
        [&] {
            return [&](std::string& csv, std::uint32_t f) {
                AppendMarkerRows(csv, f, markers, names, namesBytes, filledColumn);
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
