// The subject's parameters as files and overrides write them: both spellings of a side, the
// clinical angles in degrees, unknown names skipped, and overrides that fail with a message.
#include <gtest/gtest.h>

#include <numbers>

#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {
namespace {

TEST(CgmParameters, ReadFromTheNamesPlugInGaitWrites) {
    const SubjectParameters p = ParametersFromFile({{"LKneeWidth", 105.0},
                                                    {"RightKneeWidth", 103.0},
                                                    {"InterAsisDistance", 199.9},
                                                    {"LAsisTrocanterDistance", 54.48},
                                                    {"RTibialTorsion", 10.0},
                                                    {"LStaticPlantFlex", 0.116},
                                                    {"Bodymass", 47.5},
                                                    {"MarkerDiameter", 14.0}});
    EXPECT_EQ(p.Of(Side::left).kneeWidth.value, 105.0);
    EXPECT_EQ(p.Of(Side::left).kneeWidth.source, ParameterSource::file);
    EXPECT_EQ(p.Of(Side::right).kneeWidth.value, 103.0);
    EXPECT_EQ(p.interAsisDistance.value, 199.9);
    EXPECT_EQ(p.Of(Side::left).asisTrochanterDistance.value, 54.48);
    EXPECT_NEAR(p.Of(Side::right).tibialTorsion.value, 10.0 * std::numbers::pi / 180.0, 1e-15);
    EXPECT_EQ(p.Of(Side::left).staticPlantarFlexion.value, 0.116);
    EXPECT_EQ(p.markerDiameter.value, 14.0);
    EXPECT_FALSE(p.Of(Side::right).legLength.Known());
}

TEST(CgmParameters, OverrideReplacesOneValueOrSaysWhyNot) {
    SubjectParameters p = ParametersFromFile({{"LLegLength", 800.0}});
    EXPECT_TRUE(ApplyOverride(p, "LLegLength=812.5"));
    EXPECT_EQ(p.Of(Side::left).legLength.value, 812.5);
    EXPECT_EQ(p.Of(Side::left).legLength.source, ParameterSource::override);
    for (const char* bad :
         {"LLegLength", "=5", "LLegLength=", "LLegLength=8x", "LLegLength=nan", "Wingspan=1800"}) {
        SCOPED_TRACE(bad);
        const Status status = ApplyOverride(p, bad);
        EXPECT_FALSE(status);
        EXPECT_FALSE(status.Message().empty());
    }
    EXPECT_EQ(p.Of(Side::left).legLength.value, 812.5);
}

TEST(CgmParameters, ListedUnderTheirFileNamesInTheFilesUnits) {
    SubjectParameters p;
    ASSERT_TRUE(ApplyOverride(p, "RTibialTorsion=-12"));
    bool found = false;
    for (const NamedParameter& n : ListParameters(p)) {
        if (n.name == "RTibialTorsion") {
            found = true;
            EXPECT_NEAR(n.written, -12.0, 1e-12);
            EXPECT_EQ(n.parameter->source, ParameterSource::override);
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace kinovo::cgm
