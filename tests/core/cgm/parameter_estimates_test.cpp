// The estimates of missing parameters: measured from the markers where they measure the
// parameter, a stated share of a measured length otherwise, every one marked and told, and
// nothing the file gave touched.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/cgm/parameter_estimates.h"
#include "tests/support/cgm_subject.h"

namespace kinovo::cgm {
namespace {

using kinovo::testing::StandingCgmSubject;

bool Mentions(const std::vector<std::string>& lines, const std::string& name) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(name + " "); });
}

TEST(CgmEstimates, LengthsMeasuredFromTheMarkers) {
    auto subject = StandingCgmSubject();
    // A medial knee marker 120 from the lateral one on the left only.
    subject.markers.Set(Marker::LKNM, subject.markers.At(Marker::LKNE) - Vec3(0, 120, 0));
    MarkerTrial trial;
    trial.frames.assign(3, subject.markers);
    SubjectParameters p;
    const std::vector<std::string> lines = EstimateMissingParameters(p, trial);
    EXPECT_EQ(p.markerDiameter.value, kDefaultMarkerDiameterMm);
    EXPECT_EQ(p.markerDiameter.source, ParameterSource::modelDefault);
    EXPECT_NEAR(p.interAsisDistance.value, 220.0, 1e-9);
    const MarkerFrame& m = subject.markers;
    const double leg = (m.At(Marker::LASI) - m.At(Marker::LKNE)).norm() +
                       (m.At(Marker::LKNE) - m.At(Marker::LANK)).norm();
    EXPECT_NEAR(p.Of(Side::left).legLength.value, leg, 1e-9);
    EXPECT_EQ(p.Of(Side::left).legLength.source, ParameterSource::estimate);
    EXPECT_NEAR(p.Of(Side::left).kneeWidth.value, 120.0 - 14.0, 1e-9);
    EXPECT_NEAR(p.Of(Side::right).kneeWidth.value,
                kKneeWidthPerLegLength * p.Of(Side::right).legLength.value, 1e-9);
    EXPECT_NEAR(p.Of(Side::left).asisTrochanterDistance.value, EstimatedAsisTrochanterDistance(leg),
                1e-9);
    EXPECT_EQ(p.Of(Side::left).tibialTorsion.source, ParameterSource::modelDefault);
    for (const char* name : {"MarkerDiameter", "InterAsisDistance", "LLegLength", "LKneeWidth",
                             "RAnkleWidth", "LStaticPlantFlex"}) {
        EXPECT_TRUE(Mentions(lines, name)) << name;
    }
    // No arm markers: the arm's parameters stay missing.
    EXPECT_FALSE(p.Of(Side::left).elbowWidth.Known());
}

TEST(CgmEstimates, GivenParametersAreKept) {
    auto subject = StandingCgmSubject();
    MarkerTrial trial;
    trial.frames.assign(2, subject.markers);
    const std::vector<std::string> lines = EstimateMissingParameters(subject.parameters, trial);
    EXPECT_EQ(subject.parameters.Of(Side::left).kneeWidth.value, 100.0);
    EXPECT_EQ(subject.parameters.Of(Side::left).kneeWidth.source, ParameterSource::file);
    EXPECT_FALSE(Mentions(lines, "LKneeWidth"));
    EXPECT_FALSE(Mentions(lines, "MarkerDiameter"));
}

TEST(CgmEstimates, NothingToMeasureInATrialWithoutMarkers) {
    SubjectParameters p;
    MarkerTrial trial;
    trial.frames.resize(4);
    EstimateMissingParameters(p, trial);
    EXPECT_FALSE(p.interAsisDistance.Known());
    EXPECT_FALSE(p.Of(Side::right).legLength.Known());
    EXPECT_FALSE(p.Of(Side::right).kneeWidth.Known());
}

// The knee centres a file holds lie half the knee's width plus the marker's radius from the
// lateral knee markers: the diameter follows.
TEST(CgmEstimates, MarkerDiameterFromTheFilesOwnKneeCentres) {
    const auto subject = StandingCgmSubject();
    MarkerTrial trial;
    trial.frames.assign(4, subject.markers);
    std::vector<std::array<std::optional<Vec3>, 2>> knees(4, {subject.knee[0], subject.knee[1]});
    knees[2][1].reset();
    const auto diameter = MarkerDiameterFromOutputs(trial, subject.parameters, knees);
    ASSERT_TRUE(diameter);
    EXPECT_NEAR(*diameter, 14.0, 1e-9);
    EXPECT_FALSE(MarkerDiameterFromOutputs(trial, SubjectParameters{}, knees));
    EXPECT_FALSE(MarkerDiameterFromOutputs(trial, subject.parameters, {}));
}

}  // namespace
}  // namespace kinovo::cgm
