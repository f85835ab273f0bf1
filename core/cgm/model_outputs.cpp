#include "core/cgm/model_outputs.h"

namespace kinovo::cgm {

namespace {

constexpr std::array<std::string_view, kSegmentCount> kSegmentNames = {"Pelvis",
                                                                       "LeftFemur",
                                                                       "RightFemur",
                                                                       "LeftTibia",
                                                                       "RightTibia",
                                                                       "LeftTorsionedTibia",
                                                                       "RightTorsionedTibia",
                                                                       "LeftFoot",
                                                                       "RightFoot",
                                                                       "Thorax",
                                                                       "Head",
                                                                       "LeftClavicle",
                                                                       "RightClavicle",
                                                                       "LeftHumerus",
                                                                       "RightHumerus",
                                                                       "LeftRadius",
                                                                       "RightRadius",
                                                                       "LeftHand",
                                                                       "RightHand"};

constexpr std::array<std::string_view, kPointCount> kPointNames = {
    "LFEP", "RFEP", "LFEO", "RFEO", "LTIO", "RTIO", "LFOO", "RFOO", "LCLO", "RCLO",
    "LHUO", "RHUO", "LRAO", "RRAO", "LHNO", "RHNO", "PELO", "TRXO", "HEDO"};

constexpr std::array<std::string_view, kAngleCount> kAngleNames = {
    "LPelvisAngles", "RPelvisAngles", "LHipAngles",   "RHipAngles",          "LKneeAngles",
    "RKneeAngles",   "LAnkleAngles",  "RAnkleAngles", "LFootProgressAngles", "RFootProgressAngles",
    "LThoraxAngles", "RThoraxAngles", "LSpineAngles", "RSpineAngles",        "LNeckAngles",
    "RNeckAngles",   "LHeadAngles",   "RHeadAngles",  "LShoulderAngles",     "RShoulderAngles",
    "LElbowAngles",  "RElbowAngles",  "LWristAngles", "RWristAngles"};

template <class Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t k = 0; k < N; ++k) {
        if (names[k] == name) {
            return static_cast<Enum>(k);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view SegmentName(Segment segment) {
    return kSegmentNames[static_cast<std::size_t>(segment)];
}
std::string_view PointName(Point point) {
    return kPointNames[static_cast<std::size_t>(point)];
}
std::string_view AngleName(Angle angle) {
    return kAngleNames[static_cast<std::size_t>(angle)];
}
std::optional<Point> PointFromName(std::string_view name) {
    return Find<Point>(kPointNames, name);
}
std::optional<Angle> AngleFromName(std::string_view name) {
    return Find<Angle>(kAngleNames, name);
}

}  // namespace kinovo::cgm
