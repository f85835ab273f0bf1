// The physical markers of the Conventional Gait Model (Plug-in Gait, CGM 1.0) as the model reads
// them: one sample per marker and frame in the room's own coordinates and units (a C3D file's:
// right-handed, Z up, millimetres usually), in double precision, with a flag per sample saying
// whether the marker was seen. The markers are known by their Plug-in Gait names; the model never
// looks at a marker by any other name.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <Eigen/Core>
#include <Eigen/Geometry>

namespace kinovo::cgm {

using Vec3 = Eigen::Vector3d;

// Every marker the model may read. The lower body: pelvis, thigh and tibia wands, knee and ankle
// markers, heel and toe; the upper body: trunk, head, shoulders, arms and hands; and the optional
// medial knee and ankle markers some labs add, which only the estimates of the joint widths use.
enum class Marker : std::uint8_t {
    LASI,
    RASI,
    LPSI,
    RPSI,
    SACR,
    LTHI,
    LKNE,
    LTIB,
    LANK,
    LHEE,
    LTOE,
    RTHI,
    RKNE,
    RTIB,
    RANK,
    RHEE,
    RTOE,
    C7,
    T10,
    CLAV,
    STRN,
    RBAK,
    LFHD,
    RFHD,
    LBHD,
    RBHD,
    LSHO,
    LELB,
    LWRA,
    LWRB,
    LFIN,
    RSHO,
    RELB,
    RWRA,
    RWRB,
    RFIN,
    LKNM,
    RKNM,
    LMMA,
    RMMA,
    count
};
inline constexpr std::size_t kMarkerCount = static_cast<std::size_t>(Marker::count);

// The Plug-in Gait name of a marker ("LASI").
std::string_view MarkerName(Marker marker);
// The marker a label names: the Plug-in Gait name itself, or the name after a subject prefix
// ("Derrick:LASI"); nothing for a label the model does not read.
std::optional<Marker> MarkerFromLabel(std::string_view label);

// One frame of markers: a position and a seen flag for each.
struct MarkerFrame {
    MarkerFrame() { position.fill(Vec3::Zero()); }

    std::array<Vec3, kMarkerCount> position;  // an unseen marker's is zero
    std::bitset<kMarkerCount> seen;

    bool Has(Marker m) const { return seen[static_cast<std::size_t>(m)]; }
    const Vec3& At(Marker m) const { return position[static_cast<std::size_t>(m)]; }
    // Stores a seen sample; a position with a coordinate that is not finite is left unseen.
    void Set(Marker m, const Vec3& p);
};

// A trial: its frames, its rate and its length unit. The model's own constants (the hip
// regression, the progression threshold) are in millimetres; unitsPerMillimetre scales them into
// the room's unit (1 for millimetres, 0.1 for centimetres, 0.001 for metres).
struct MarkerTrial {
    std::vector<MarkerFrame> frames;
    double frameRate = 100.0;
    double unitsPerMillimetre = 1.0;
};

}  // namespace kinovo::cgm
