#include "core/io/gait_model_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/io/fixed_decimals.h"
#include "core/io/frame_lines.h"

namespace kinovo {

namespace {

using cgm::Angle;
using cgm::Point;

// Four decimals of a degree, and of a millimetre (more for larger units): below what the file's
// own single-precision samples hold.
constexpr int kAngleDecimals = 4;
constexpr int kMillimetreDecimals = 4;

constexpr std::array<Angle, cgm::kAngleCount> kAngleColumns = {
    Angle::LPelvisAngles,       Angle::LHipAngles,      Angle::LKneeAngles,  Angle::LAnkleAngles,
    Angle::LFootProgressAngles, Angle::LThoraxAngles,   Angle::LSpineAngles, Angle::LNeckAngles,
    Angle::LHeadAngles,         Angle::LShoulderAngles, Angle::LElbowAngles, Angle::LWristAngles,
    Angle::RPelvisAngles,       Angle::RHipAngles,      Angle::RKneeAngles,  Angle::RAnkleAngles,
    Angle::RFootProgressAngles, Angle::RThoraxAngles,   Angle::RSpineAngles, Angle::RNeckAngles,
    Angle::RHeadAngles,         Angle::RShoulderAngles, Angle::RElbowAngles, Angle::RWristAngles};

constexpr std::array<Point, cgm::kPointCount> kPointColumns = {
    Point::LFEP, Point::LFEO, Point::LTIO, Point::LFOO, Point::LCLO, Point::LHUO, Point::LRAO,
    Point::LHNO, Point::RFEP, Point::RFEO, Point::RTIO, Point::RFOO, Point::RCLO, Point::RHUO,
    Point::RRAO, Point::RHNO, Point::PELO, Point::TRXO, Point::HEDO};

void AppendTriple(std::string& text, bool known, const cgm::Vec3& v, int decimals) {
    for (int c = 0; c < 3; ++c) {
        text += ',';
        if (known) {
            AppendFixedDecimals(text, v[c], decimals);
        }
    }
}

void AppendRow(std::string& text, const cgm::GaitModelResult& result, std::uint32_t f,
               int pointDecimals) {
    char lead[64];
    char* end = std::to_chars(lead, lead + sizeof lead, f).ptr;
    *end++ = ',';
    const double time = result.frameRate > 0.0 ? f / result.frameRate : 0.0;
    end = std::to_chars(end, lead + sizeof lead, time, std::chars_format::general, 9).ptr;
    text.append(lead, end);
    const cgm::ModelFrame& frame = result.frames[f];
    for (const Angle a : kAngleColumns) {
        AppendTriple(text, frame.Has(a), frame.Of(a), kAngleDecimals);
    }
    for (const Point p : kPointColumns) {
        AppendTriple(text, frame.Has(p), frame.Of(p), pointDecimals);
    }
    text += '\n';
}

void AppendColumns(std::string& header, std::string_view name) {
    for (const char* axis : {".x", ".y", ".z"}) {
        header += ',';
        header += name;
        header += axis;
    }
}

}  // namespace

std::string GaitModelCsvHeader() {
    std::string header = "frame,time";
    for (const Angle a : kAngleColumns) {
        AppendColumns(header, cgm::AngleName(a));
    }
    for (const Point p : kPointColumns) {
        AppendColumns(header, cgm::PointName(p));
    }
    return header + '\n';
}

Status StreamGaitModelCsv(const cgm::GaitModelResult& result, std::uint32_t first,
                          std::uint32_t end, const TextSink& sink) {
    if (Status given = sink(GaitModelCsvHeader()); !given) {
        return given;
    }
    end = static_cast<std::uint32_t>(std::min<std::size_t>(end, result.frames.size()));
    // A larger unit needs more decimals to keep the same tenth of a micrometre.
    const double perMm = result.unitsPerMillimetre > 0.0 ? result.unitsPerMillimetre : 1.0;
    const int pointDecimals =
        std::clamp(kMillimetreDecimals + static_cast<int>(std::lround(-std::log10(perMm))), 0, 12);
    return StreamFrameLines(
        first, end,
        [&] {
            return [&result, pointDecimals](std::string& part, std::uint32_t f) {
                AppendRow(part, result, f, pointDecimals);
            };
        },
        sink);
}

std::string FormatGaitModelCsv(const cgm::GaitModelResult& result, std::uint32_t first,
                               std::uint32_t end) {
    std::string csv;
    StreamGaitModelCsv(result, first, end, [&csv](std::string_view piece) {
        csv += piece;
        return Status::Ok();
    });
    return csv;
}

}  // namespace kinovo
