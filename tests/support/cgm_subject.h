// A standing subject whose joint centres are known by construction, for the Conventional Gait
// Model's tests: the pelvis level and facing +X, each leg straight below its hip centre, the
// markers placed where the chord construction must find those centres again (the knee and ankle
// markers straight out laterally from the centres at the chord distance, the wands on the far
// side of the limb's line), and the feet pointing forward and down to the toe markers.
#pragma once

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

}  // namespace kinovo::testing
