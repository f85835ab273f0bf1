// A standing subject whose joint centres are known by construction, for the Conventional Gait
// Model's tests: the pelvis level and facing +X, each leg straight below its hip centre, the
// markers placed where the chord construction must find those centres again (the knee and ankle
// markers straight out laterally from the centres at the chord distance, the wands on the far
// side of the limb's line), and the feet pointing forward and down to the toe markers; with a
// trunk, head and arms too, and walking.
#pragma once

#include <cmath>

#include "core/cgm/cgm_markers.h"
#include "core/cgm/davis_hip.h"
#include "core/cgm/sides.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::testing {

struct CgmSubject {
    cgm::SubjectParameters parameters;
    cgm::MarkerFrame markers;
    cgm::Vec3 hip[2], knee[2], ankle[2];
};

inline constexpr double kCgmThighLength = 400.0;
inline constexpr double kCgmShankLength = 380.0;

// The subject with its pelvis origin at origin (room millimetres).
inline CgmSubject StandingCgmSubject(const cgm::Vec3& origin = cgm::Vec3(0.0, 0.0, 900.0)) {
    using namespace cgm;
    CgmSubject s;
    SubjectParameters& p = s.parameters;
    p.markerDiameter.Set(14.0, ParameterSource::file);
    p.interAsisDistance.Set(220.0, ParameterSource::file);
    for (const Side side : kBothSides) {
        SideParameters& own = p.Of(side);
        own.legLength.Set(860.0, ParameterSource::file);
        own.kneeWidth.Set(100.0, ParameterSource::file);
        own.ankleWidth.Set(70.0, ParameterSource::file);
    }
    MarkerFrame& m = s.markers;
    m.Set(Marker::LASI, origin + Vec3(0.0, 110.0, 0.0));
    m.Set(Marker::RASI, origin + Vec3(0.0, -110.0, 0.0));
    m.Set(Marker::SACR, origin + Vec3(-160.0, 0.0, 0.0));
    for (const Side side : kBothSides) {
        const SideNames& n = NamesOf(side);
        const int k = static_cast<int>(side);
        const DavisInputs inputs{860.0, EstimatedAsisTrochanterDistance(860.0), 220.0, 7.0};
        s.hip[k] = origin + DavisHipCentre(side, inputs);
        s.knee[k] = s.hip[k] - Vec3(0.0, 0.0, kCgmThighLength);
        s.ankle[k] = s.knee[k] - Vec3(0.0, 0.0, kCgmShankLength);
        const Vec3 out(0.0, n.lateral, 0.0);
        m.Set(n.kne, s.knee[k] + (50.0 + 7.0) * out);
        m.Set(n.thi, s.knee[k] + Vec3(0.0, 0.0, kCgmThighLength / 2.0) + 90.0 * out);
        m.Set(n.ank, s.ankle[k] + (35.0 + 7.0) * out);
        m.Set(n.tib, s.ankle[k] + Vec3(0.0, 0.0, kCgmShankLength / 2.0) + 70.0 * out);
        m.Set(n.toe, s.ankle[k] + Vec3(120.0, 0.0, -60.0));
        m.Set(n.hee, s.ankle[k] + Vec3(-60.0, 0.0, -40.0));
    }
    return s;
}

// The same subject with a trunk, a head and arms: the thorax upright, the head level, each arm
// hanging a little out from the side with the elbow bent forward and the hand on past the wrist
// bar, and the parameters of the upper body.
inline CgmSubject StandingFullBodyCgmSubject() {
    using namespace cgm;
    CgmSubject s = StandingCgmSubject();
    MarkerFrame& m = s.markers;
    m.Set(Marker::CLAV, Vec3(0, 0, 1400));
    m.Set(Marker::C7, Vec3(-150, 0, 1420));
    m.Set(Marker::STRN, Vec3(10, 0, 1250));
    m.Set(Marker::T10, Vec3(-160, 0, 1240));
    m.Set(Marker::LFHD, Vec3(60, 70, 1600));
    m.Set(Marker::RFHD, Vec3(60, -70, 1600));
    m.Set(Marker::LBHD, Vec3(-60, 70, 1590));
    m.Set(Marker::RBHD, Vec3(-60, -70, 1590));
    for (const Side side : kBothSides) {
        const SideNames& n = NamesOf(side);
        const double y = n.lateral;
        m.Set(n.sho, Vec3(-20, 180 * y, 1420));
        m.Set(n.elb, Vec3(-60, 215 * y, 1120));
        m.Set(n.wra, Vec3(160, 230 * y, 1060));
        m.Set(n.wrb, Vec3(150, 180 * y, 1040));
        m.Set(n.fin, Vec3(230, 210 * y, 1010));
        SideParameters& p = s.parameters.Of(side);
        p.shoulderOffset.Set(50, ParameterSource::file);
        p.elbowWidth.Set(80, ParameterSource::file);
        p.wristWidth.Set(40, ParameterSource::file);
        p.handThickness.Set(30, ParameterSource::file);
    }
    return s;
}

// The subject walking along +X at 12 mm a frame, swaying a little about the vertical and the
// lateral axes from frame to frame.
inline cgm::MarkerTrial WalkingCgmTrial(const CgmSubject& subject, int frames) {
    using namespace cgm;
    MarkerTrial trial;
    trial.frames.reserve(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        MarkerFrame m = subject.markers;
        const Mat3 sway =
            RotationZ(0.1 * std::sin(0.05 * f)) * RotationY(0.05 * std::cos(0.03 * f));
        for (std::size_t k = 0; k < cgm::kMarkerCount; ++k) {
            if (m.seen[k]) {
                m.position[k] = Vec3(12.0 * f, 0, 0) + sway * m.position[k];
            }
        }
        trial.frames.push_back(m);
    }
    return trial;
}

}  // namespace kinovo::testing
