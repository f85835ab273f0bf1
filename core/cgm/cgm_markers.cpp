#include "core/cgm/cgm_markers.h"

#include <cmath>

namespace kinovo::cgm {

namespace {

constexpr std::array<std::string_view, kMarkerCount> kMarkerNames = {
    "LASI", "RASI", "LPSI", "RPSI", "SACR", "LTHI", "LKNE", "LTIB", "LANK", "LHEE",
    "LTOE", "RTHI", "RKNE", "RTIB", "RANK", "RHEE", "RTOE", "C7",   "T10",  "CLAV",
    "STRN", "RBAK", "LFHD", "RFHD", "LBHD", "RBHD", "LSHO", "LELB", "LWRA", "LWRB",
    "LFIN", "RSHO", "RELB", "RWRA", "RWRB", "RFIN", "LKNM", "RKNM", "LMMA", "RMMA"};

}  // namespace

std::string_view MarkerName(Marker marker) {
    return kMarkerNames[static_cast<std::size_t>(marker)];
}

std::optional<Marker> MarkerFromLabel(std::string_view label) {
    // Capture software names a subject's markers "Subject:LASI" when it records several.
    if (const std::size_t colon = label.rfind(':'); colon != std::string_view::npos) {
        label.remove_prefix(colon + 1);
    }
    for (std::size_t k = 0; k < kMarkerCount; ++k) {
        if (kMarkerNames[k] == label) {
            return static_cast<Marker>(k);
        }
    }
    return std::nullopt;
}

void MarkerFrame::Set(Marker m, const Vec3& p) {
    const auto k = static_cast<std::size_t>(m);
    const bool finite = std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
    position[k] = finite ? p : Vec3::Zero();
    seen[k] = finite;
}

}  // namespace kinovo::cgm
