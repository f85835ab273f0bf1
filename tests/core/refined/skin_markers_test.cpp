// What the refined method reads of a take: its markers by their Kinovo names (the lateral one as
// X_out or the plain X, the plain one beside X_out kept apart), samples that are missing or not
// finite as missing frames, and the subject's joint widths from the file's parameters.
#include <gtest/gtest.h>

#include <limits>

#include "core/refined/skin_markers.h"

namespace kinovo::refined {
namespace {

MarkerData Data(std::vector<std::string> names) {
    MarkerData data = MarkerData::Allocate(names, 3, 100.0).Value();
    for (std::size_t f = 0; f < 3; ++f) {
        for (std::size_t k = 0; k < data.MarkerCount(); ++k) {
            data.Set(f, k, {double(k), double(f), 1.0});
        }
    }
    return data;
}

TEST(SkinMarkers, LateralMarkersAreReadAsOutElseAsThePlainName) {
    // A take text: the plain name beside _out (a computed centre in the shipped takes).
    const MarkerData take = Data({"knee_left", "knee_left_out", "knee_left_in", "elbow_right"});
    const SkinMarkers m = ReadSkinMarkers(take);
    EXPECT_EQ(m.limbs[kLeft].kneeOut.points[0].x(), 1.0);
    EXPECT_EQ(m.limbs[kLeft].kneeIn.points[0].x(), 2.0);
    EXPECT_EQ(m.limbs[kLeft].knee.points[0].x(), 0.0);
    // A mapped set with the plain name only: that is the lateral marker, and no plain one.
    EXPECT_EQ(m.limbs[kRight].elbowOut.points[0].x(), 3.0);
    EXPECT_FALSE(m.limbs[kRight].elbow.Present());
    EXPECT_FALSE(m.limbs[kRight].elbowIn.Present());
    EXPECT_EQ(m.frames, 3u);
}

TEST(SkinMarkers, UnrecordedAndNonFiniteSamplesAreMissingFrames) {
    MarkerData data = Data({"neck", "collar_right"});
    data.SetValid(1, 0, false);
    data.Set(2, 0, {std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0});
    data.Set(0, 1, {0.0, std::numeric_limits<double>::infinity(), 0.0});
    const SkinMarkers m = ReadSkinMarkers(data);
    EXPECT_TRUE(m.neck.Has(0));
    EXPECT_FALSE(m.neck.Has(1));
    EXPECT_FALSE(m.neck.Has(2));
    // The sternal notch comes from either collar column.
    EXPECT_FALSE(m.collar.Has(0));
    EXPECT_TRUE(m.collar.Has(1));
}

TEST(SkinMarkers, JointWidthsComeFromTheFilesParametersInCentimetres) {
    std::vector<SubjectParameter> parameters;
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, double>>{{"LKneeWidth", 105.0},
                                                     {"RKneeWidth", 103.0},
                                                     {"LeftElbowWidth", 80.0},
                                                     {"RightAnkleWidth", 55.0},
                                                     {"LWristWidth", -40.0},
                                                     {"RShoulderOffset", 50.0},
                                                     {"MarkerDiameter", 16.0},
                                                     {"Bodymass", 47.5},
                                                     {"LLegLength", 800.0}}) {
        parameters.push_back({name, value, "", "PROCESSING"});
    }
    const SubjectMeasures s = ReadSubjectMeasures(parameters);
    EXPECT_EQ(s.kneeWidth[kLeft], 10.5);
    EXPECT_EQ(s.kneeWidth[kRight], 10.3);
    EXPECT_EQ(s.elbowWidth[kLeft], 8.0);
    EXPECT_FALSE(s.elbowWidth[kRight]);
    EXPECT_EQ(s.ankleWidth[kRight], 5.5);
    EXPECT_FALSE(s.wristWidth[kLeft]);  // not a width
    EXPECT_EQ(s.shoulderOffset[kRight], 5.0);
    EXPECT_EQ(s.markerDiameter, 1.6);
}

}  // namespace
}  // namespace kinovo::refined
