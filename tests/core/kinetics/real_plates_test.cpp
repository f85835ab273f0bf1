// The plates of real recordings from other laboratories: while a foot stands on a plate its
// centre of pressure lies inside the plate's corners, the vertical force of a walk peaks between
// one and one and a half body weights, and a lab's own foot strikes fall within two frames of the
// onset of force on the plate that foot struck. Skipped, with a message, where the recordings are
// not beside the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/kinetics/gait_events.h"
#include "core/kinetics/take_kinetics.h"
#include "core/take_loading.h"

namespace kinovo {
namespace {

// A foot stands on a plate when it bears a good part of the body's weight: 200 N, about a third of
// an adult's. Below that a plate's centre of pressure loses its accuracy (its error grows as one
// over the vertical force), and at heel strike and toe off it strays past the edge the foot rolls
// over.
constexpr double kStandingForce = 200.0;
constexpr double kStandardGravity = 9.80665;

struct PlateFile {
    const char* name;
    std::size_t plates;  // that bear a foot in the trial
};

// Every recording with force platforms whose channels it holds.
constexpr PlateFile kPlateFiles[] = {
    {"vicon_plugingait_flatfoot.c3d", 2}, {"rehazenter_2014001_c1_01.c3d", 2},
    {"labs/kst_ezc3d_BTS.c3d", 3},        {"labs/s06_newwalk.c3d", 2},
    {"labs/coda_gaitwands_2015.c3d", 4},  {"labs/s26_walking_hybrid_1_1.c3d", 2},
};

class RealPlates : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(KINOVO_REALDATA_DIR)) {
            GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                         << "): the tests that read them are skipped.";
        }
    }

    static LoadedTake Load(const std::string& name) {
        Result<LoadedTake> take =
            LoadTake(TakeSource::File(std::string(KINOVO_REALDATA_DIR) + "/" + name));
        EXPECT_TRUE(take) << name << ": " << take.Message();
        return take ? std::move(take).Value() : LoadedTake{};
    }

    static int Up(const Capture& capture) {
        return capture.info.upAxis == 'x' ? 0 : capture.info.upAxis == 'y' ? 1 : 2;
    }

    static double Along(const RoomPoint& p, int axis) {
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    }

    // Whether p lies inside the plate's outline seen from above (along the up axis), within
    // margin: on the inner side of each of its four edges.
    static bool InsideCorners(const std::array<RoomPoint, 4>& corners, const RoomPoint& p, int up,
                              double margin) {
        const int a = (up + 1) % 3;
        const int b = (up + 2) % 3;
        const auto coord = [&](const RoomPoint& q, int axis) { return Along(q, axis); };
        double sign = 0.0;
        for (std::size_t i = 0; i < 4; ++i) {
            const RoomPoint& p0 = corners[i];
            const RoomPoint& p1 = corners[(i + 1) % 4];
            const double ex = coord(p1, a) - coord(p0, a);
            const double ey = coord(p1, b) - coord(p0, b);
            const double cross =
                ex * (coord(p, b) - coord(p0, b)) - ey * (coord(p, a) - coord(p0, a));
            const double distance = cross / std::hypot(ex, ey);
            if (sign == 0.0) {
                sign = distance >= 0.0 ? 1.0 : -1.0;
            }
            if (sign * distance < -margin) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(RealPlates, TheCentreOfPressureLiesInsideThePlateWhileAFootStandsOnIt) {
    for (const PlateFile& file : kPlateFiles) {
        SCOPED_TRACE(file.name);
        const LoadedTake take = Load(file.name);
        ASSERT_TRUE(take.capture);
        const Capture& capture = *take.capture;
        const GroundReactions reactions = ComputeGroundReactions(capture);
        const int up = Up(capture);
        // A millimetre of the plate's own length unit: its corners are measured to about that.
        const double margin = 0.001 / reactions.metresPerUnit;
        std::size_t loadedPlates = 0;
        for (std::size_t p = 0; p < reactions.plates.size(); ++p) {
            const PlateReactions& plate = reactions.plates[p];
            ASSERT_TRUE(plate.computed) << "plate " << p + 1;
            std::size_t standing = 0;
            std::size_t outside = 0;
            for (std::size_t s = 0; s < reactions.sampleCount; ++s) {
                if (Along(plate.Force(s), up) < kStandingForce) {
                    continue;
                }
                ++standing;
                ASSERT_TRUE(plate.HasCentre(s));
                outside += InsideCorners(capture.forcePlatforms.plates[p].corners, plate.Centre(s),
                                         up, margin)
                               ? 0
                               : 1;
            }
            loadedPlates += standing > 0 ? 1 : 0;
            EXPECT_EQ(outside, 0u)
                << "plate " << p + 1 << ": " << outside << " of " << standing << " loaded samples";
        }
        EXPECT_EQ(loadedPlates, file.plates);
    }
}

TEST_F(RealPlates, TheVerticalForceOfAWalkPeaksBetweenOneAndOneAndAHalfBodyWeights) {
    const LoadedTake take = Load("vicon_plugingait_flatfoot.c3d");
    ASSERT_TRUE(take.capture);
    const Capture& capture = *take.capture;
    double mass = 0.0;
    for (const SubjectParameter& p : capture.subjectParameters) {
        mass = p.name == "Bodymass" ? p.value : mass;
    }
    ASSERT_GT(mass, 0.0);
    const double weight = mass * kStandardGravity;
    const GroundReactions reactions = ComputeGroundReactions(capture);
    for (std::size_t p = 0; p < reactions.plates.size(); ++p) {
        double peak = 0.0;
        for (std::size_t s = 0; s < reactions.sampleCount; ++s) {
            peak = std::max(peak, Along(reactions.plates[p].Force(s), Up(capture)));
        }
        EXPECT_GE(peak / weight, 1.0) << "plate " << p + 1;
        EXPECT_LE(peak / weight, 1.5) << "plate " << p + 1;
    }
}

TEST_F(RealPlates, TheLabsFootStrikesAgreeWithTheOnsetOfForceOnThePlateTheFootStruck) {
    for (const char* name : {"vicon_plugingait_flatfoot.c3d", "rehazenter_2014001_c1_01.c3d"}) {
        SCOPED_TRACE(name);
        const LoadedTake take = Load(name);
        ASSERT_TRUE(take.capture);
        const Capture& capture = *take.capture;
        const GroundReactions reactions = ComputeGroundReactions(capture);
        const std::vector<GaitEvent> recorded = RecordedGaitEvents(capture);
        const std::vector<GaitEvent> onsets = DetectGaitEvents(
            reactions, capture.room, Up(capture), capture.points.FrameRate(), TakeFeet(take));
        const double frame = 1.0 / capture.points.FrameRate();
        std::size_t strikes = 0;
        for (const GaitEvent& onset : onsets) {
            if (onset.kind != GaitEventKind::footStrike) {
                continue;
            }
            ++strikes;
            ASSERT_NE(onset.side, GaitSide::general);
            double nearest = 1e9;
            for (const GaitEvent& e : recorded) {
                if (e.side == onset.side && e.kind == GaitEventKind::footStrike) {
                    nearest = std::min(nearest, std::fabs(e.time - onset.time));
                }
            }
            EXPECT_LE(nearest, 2.0 * frame) << SideName(onset.side) << " strike at " << onset.time
                                            << " s on plate " << onset.plate + 1;
        }
        EXPECT_EQ(strikes, 2u);
    }
}

}  // namespace
}  // namespace kinovo
