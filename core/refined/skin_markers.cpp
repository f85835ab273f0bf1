#include "core/refined/skin_markers.h"

#include <cmath>
#include <string>
#include <string_view>

namespace kinovo::refined {

namespace {

Track ReadTrack(const MarkerView& data, std::string_view name) {
    const std::optional<std::size_t> marker = data.FindMarker(name);
    if (!marker) {
        return {};
    }
    const std::size_t frames = data.FrameCount();
    Track track = Track::Missing(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        Point3d p;
        if (!data.Read(f, *marker, p)) {
            continue;
        }
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) {
            track.Set(f, {p.x, p.y, p.z});
        }
    }
    return track;
}

// The marker of that name is made of points a model computed (PointKind::virtualPoint) alone.
bool IsComputedPoint(const MarkerView& data, std::string_view name) {
    const std::optional<std::size_t> marker = data.FindMarker(name);
    if (!marker || data.Points() == nullptr || data.Terms(*marker).empty()) {
        return false;
    }
    for (const ViewTerm& term : data.Terms(*marker)) {
        if (data.Points()->Kind(term.point) != PointKind::virtualPoint) {
            return false;
        }
    }
    return true;
}

// The first of the names the data has.
Track ReadFirst(const MarkerView& data, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (data.FindMarker(name)) {
            return ReadTrack(data, name);
        }
    }
    return {};
}

LimbMarkers ReadLimb(const MarkerView& data, const std::string& side) {
    const auto name = [&](const char* stem, const char* suffix = "") {
        return std::string(stem) + "_" + side + suffix;
    };
    // A plain name stands for the lateral marker unless a model computed its point: then it is
    // the joint's centre.
    const auto lateral = [&](const char* stem) {
        if (data.FindMarker(name(stem, "_out")) || IsComputedPoint(data, name(stem))) {
            return ReadTrack(data, name(stem, "_out"));
        }
        return ReadTrack(data, name(stem));
    };
    // The plain marker beside a lateral one, or a computed centre of its own.
    const auto plain = [&](const char* stem) {
        return data.FindMarker(name(stem, "_out")) || IsComputedPoint(data, name(stem))
                   ? ReadTrack(data, name(stem))
                   : Track{};
    };
    LimbMarkers l;
    l.acromion = ReadTrack(data, name("shoulder"));
    l.deltoidFront = ReadTrack(data, name("shoulder", "_in"));
    l.deltoidBack = ReadTrack(data, name("shoulder", "_out"));
    l.upperArm = ReadTrack(data, name("upper_arm"));
    l.elbowOut = lateral("elbow");
    l.elbowIn = ReadTrack(data, name("elbow", "_in"));
    l.forearm = ReadTrack(data, name("forearm"));
    l.wristOut = lateral("wrist");
    l.wristIn = ReadTrack(data, name("wrist", "_in"));
    l.hand = ReadTrack(data, name("hand"));
    l.thigh = ReadTrack(data, name("thigh"));
    l.kneeOut = lateral("knee");
    l.kneeIn = ReadTrack(data, name("knee", "_in"));
    l.shin = ReadTrack(data, name("shin"));
    l.ankleOut = lateral("ankle");
    l.ankleIn = ReadTrack(data, name("ankle", "_in"));
    l.heel = ReadTrack(data, name("heel"));
    l.foot = ReadTrack(data, name("foot"));
    l.hip = ReadTrack(data, name("hip"));
    l.elbow = plain("elbow");
    l.wrist = plain("wrist");
    l.knee = plain("knee");
    l.ankle = plain("ankle");
    return l;
}

// A positive finite number of millimetres as centimetres.
std::optional<double> Centimetres(double millimetres) {
    if (!(std::isfinite(millimetres) && millimetres > 0.0)) {
        return std::nullopt;
    }
    return millimetres / 10.0;
}

// The subject's height in centimetres, as a file gives it: millimetres unless its unit says
// otherwise; nothing where it is no plausible stature.
std::optional<double> Stature(const SubjectParameter& p) {
    const double scale = p.units == "m" ? 100.0 : p.units == "cm" ? 1.0 : 0.1;
    const double cm = p.value * scale;
    if (!(std::isfinite(cm) && cm >= kShortestStature && cm <= kTallestStature)) {
        return std::nullopt;
    }
    return cm;
}

}  // namespace

SkinMarkers ReadSkinMarkers(const MarkerView& data) {
    SkinMarkers m;
    m.frames = data.FrameCount();
    m.frameRate = data.FrameRate();
    m.waistCenter = ReadTrack(data, "waist_center");
    m.root = ReadTrack(data, "root");
    m.waistSide = {ReadTrack(data, "waist_side_left"), ReadTrack(data, "waist_side_right")};
    m.waistBack = {ReadTrack(data, "waist_back_left"), ReadTrack(data, "waist_back_right")};
    m.sacrum = ReadTrack(data, "sacrum");
    m.neck = ReadTrack(data, "neck");
    // Take texts carry the sternal notch in two identical columns: one is enough.
    m.collar = ReadFirst(data, {"collar_left", "collar_right"});
    m.chest = ReadTrack(data, "chest");
    m.chestFront = ReadTrack(data, "chest_front");
    m.chestBack = ReadTrack(data, "chest_back");
    m.neckBack = ReadTrack(data, "neck_back");
    m.head = ReadTrack(data, "head");
    m.headLeft = ReadTrack(data, "head_left");
    m.headRight = ReadTrack(data, "head_right");
    m.headFront = ReadTrack(data, "head_front");
    m.headBack = ReadTrack(data, "head_back");
    m.limbs = {ReadLimb(data, "left"), ReadLimb(data, "right")};
    return m;
}

SubjectMeasures ReadSubjectMeasures(std::span<const SubjectParameter> parameters) {
    SubjectMeasures s;
    for (const auto& [name, value, units, group] : parameters) {
        const std::optional<double> cm = Centimetres(value);
        if (name == "MarkerDiameter") {
            s.markerDiameter = cm;
            continue;
        }
        if (name == "Height") {
            s.stature = Stature({name, value, units, group});
            continue;
        }
        // Plug-in Gait's names: a side ("L", "R", or spelt out), then the measure.
        std::string_view measure = name;
        std::size_t side = kLeft;
        if (measure.starts_with("Left") || measure.starts_with("Right")) {
            side = measure[0] == 'L' ? kLeft : kRight;
            measure.remove_prefix(side == kLeft ? 4 : 5);
        } else if (measure.starts_with("L") || measure.starts_with("R")) {
            side = measure[0] == 'L' ? kLeft : kRight;
            measure.remove_prefix(1);
        } else {
            continue;
        }
        if (measure == "KneeWidth") {
            s.kneeWidth[side] = cm;
        } else if (measure == "AnkleWidth") {
            s.ankleWidth[side] = cm;
        } else if (measure == "ElbowWidth") {
            s.elbowWidth[side] = cm;
        } else if (measure == "WristWidth") {
            s.wristWidth[side] = cm;
        } else if (measure == "ShoulderOffset") {
            s.shoulderOffset[side] = cm;
        }
    }
    return s;
}

}  // namespace kinovo::refined
