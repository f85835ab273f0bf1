// Each plate type on cases computed by hand: a known force applied at a known point of the working
// surface with a known free moment gives the signals a plate of that type would send, and the
// computation must find the force, the point and the moment again, in the plate's axes and in the
// room under plates laid in several ways (the usual z-down plate, one turned about the vertical,
// one in a Y-up room). Below the threshold no centre of pressure is given.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/kinetics/ground_reactions.h"
#include "core/kinetics/plate_frame.h"
#include "core/kinetics/plate_load.h"

namespace kinovo {
namespace {

// A load in the plate's axes (z down): force f on the subject at (px, py) from the plate
// origin on the surface at depth z, with free moment t about the plate's z.
struct Applied {
    std::array<double, 3> f;
    double px;
    double py;
    double t;
};

// The six components a type-2 plate gives for it about its origin: M = P x F + (0, 0, T).
std::array<double, 6> SixComponents(const Applied& a, double z) {
    const auto& f = a.f;
    return {f[0],
            f[1],
            f[2],
            a.py * f[2] - z * f[1],
            z * f[0] - a.px * f[2],
            a.px * f[1] - a.py * f[0] + a.t};
}

constexpr Applied kLoads[] = {
    {{10.0, -20.0, -700.0}, 30.0, -50.0, 2000.0},  // a stance: up along the plate's -z
    {{-150.0, 60.0, -400.0}, -120.0, 80.0, -500.0},
    {{0.0, 0.0, -25.0}, 0.0, 0.0, 0.0},  // just over the threshold
};

TEST(PlateTypes, TypeTwoFindsTheForceTheCentreOfPressureAndTheFreeMomentAgain) {
    // ORIGIN: from the plate origin to the middle of the surface, 40 below it in the plate's
    // axes (z down), 2 and -3 off its middle.
    const RoomPoint origin{2.0, -3.0, -40.0};
    for (const Applied& a : kLoads) {
        const PlateLoad load = SixComponentLoad(SixComponents(a, origin.z), origin, 20.0);
        ASSERT_TRUE(load.hasCentre);
        EXPECT_DOUBLE_EQ(load.force[2], a.f[2]);
        // From the middle of the working surface.
        EXPECT_NEAR(load.copX, a.px - origin.x, 1e-9);
        EXPECT_NEAR(load.copY, a.py - origin.y, 1e-9);
        EXPECT_NEAR(load.freeMoment, a.t, 1e-6);
    }
}

TEST(PlateTypes, TypeOneGivesItsCentreOfPressureFromTheSurfacesMiddle) {
    const RoomPoint origin{1.0, 2.0, -40.0};
    const PlateLoad load =
        CentreOfPressureLoad({5.0, 6.0, -300.0, 11.0, 22.0, 1500.0}, origin, 20.0);
    ASSERT_TRUE(load.hasCentre);
    EXPECT_DOUBLE_EQ(load.copX, 10.0);
    EXPECT_DOUBLE_EQ(load.copY, 20.0);
    EXPECT_DOUBLE_EQ(load.freeMoment, 1500.0);
}

TEST(PlateTypes, TypeThreeSumsItsFourSensorsAboutTheirMiddle) {
    // Sensors at (+-a, +-b); the surface 45 above them.
    const double a = 120.0;
    const double b = 200.0;
    const RoomPoint origin{a, b, -45.0};
    for (const Applied& load : kLoads) {
        // Split the force over the sensors so that their moments about the middle are those of the
        // load: vertical shares by the lever rule, shear forces on the pairs.
        const double fz = load.f[2];
        const std::array<double, 6> m = SixComponents(load, origin.z);
        // Mx = b (fz1 + fz2 - fz3 - fz4), My = a (-fz1 + fz2 + fz3 - fz4); take fz1 = fz3 + d.
        const double s12m34 = m[3] / b;  // fz1 + fz2 - fz3 - fz4
        const double m1423 = m[4] / a;   // -fz1 + fz2 + fz3 - fz4
        // Choose fz1 - fz2 + fz3 - fz4 = 0 (no twist of the sensors) and solve.
        const double fz1 = (fz + s12m34 - m1423) / 4.0;
        const double fz2 = (fz + s12m34 + m1423) / 4.0;
        const double fz3 = (fz - s12m34 + m1423) / 4.0;
        const double fz4 = (fz - s12m34 - m1423) / 4.0;
        // Mz = b (fx34 - fx12) + a (fy14 - fy23); give all of it to the x pairs.
        const double d = m[5] / b;  // fx34 - fx12
        const double fx12 = (load.f[0] - d) / 2.0;
        const double fx34 = (load.f[0] + d) / 2.0;
        const double fy = load.f[1] / 2.0;
        const PlateLoad got =
            FourSensorLoad({fx12, fx34, fy, fy, fz1, fz2, fz3, fz4}, origin, 20.0);
        ASSERT_TRUE(got.hasCentre);
        EXPECT_NEAR(got.force[0], load.f[0], 1e-9);
        EXPECT_NEAR(got.force[2], fz, 1e-9);
        // The sensors' middle lies under the surface's: the centre of pressure is the load's.
        EXPECT_NEAR(got.copX, load.px, 1e-9);
        EXPECT_NEAR(got.copY, load.py, 1e-9);
        EXPECT_NEAR(got.freeMoment, load.t, 1e-6);
    }
}

TEST(PlateTypes, UnderTheThresholdThereIsNoCentreOfPressure) {
    const RoomPoint origin{0.0, 0.0, -40.0};
    const Applied light{{1.0, 1.0, -19.0}, 10.0, 10.0, 0.0};
    EXPECT_FALSE(SixComponentLoad(SixComponents(light, -40.0), origin, 20.0).hasCentre);
    EXPECT_TRUE(SixComponentLoad(SixComponents(light, -40.0), origin, 10.0).hasCentre);
    EXPECT_FALSE(FourSensorLoad({0, 0, 0, 0, -4, -4, -4, -4}, {100, 100, -40}, 20.0).hasCentre);
    EXPECT_FALSE(CentreOfPressureLoad({0, 0, -5, 1, 1, 0}, origin, 20.0).hasCentre);
}

TEST(PlateFrames, AxesComeFromTheCornersQuadrants) {
    struct Case {
        const char* what;
        std::array<RoomPoint, 4> corners;
        RoomPoint x, y, z;
    } cases[] = {
        // Corners +x+y, -x+y, -x-y, +x-y of a plate whose x runs along the room's -X and y along
        // -Y: its z points up.
        {"a plate turned upside down",
         {{{0, 0, 0}, {500, 0, 0}, {500, 400, 0}, {0, 400, 0}}},
         {-1, 0, 0},
         {0, -1, 0},
         {0, 0, 1}},
        {"the usual layout, z down into the floor",
         {{{-500, 498, 0}, {-2, 498, 0}, {-2, 0, 0}, {-500, 0, 0}}},
         {-1, 0, 0},
         {0, 1, 0},
         {0, 0, -1}},
        {"a Y-up room",
         {{{600, 0, 400}, {0, 0, 400}, {0, 0, 0}, {600, 0, 0}}},
         {1, 0, 0},
         {0, 0, 1},
         {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlateFrame frame = MakePlateFrame(c.corners);
        ASSERT_TRUE(frame.valid);
        const RoomPoint* want[] = {&c.x, &c.y, &c.z};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(frame.axes[i].x, want[i]->x, 1e-12) << i;
            EXPECT_NEAR(frame.axes[i].y, want[i]->y, 1e-12) << i;
            EXPECT_NEAR(frame.axes[i].z, want[i]->z, 1e-12) << i;
        }
    }
    EXPECT_FALSE(MakePlateFrame({{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}).valid);
}

// A capture with one type-2 (or type-4) plate whose six channels carry raw values that, through
// their scales, give a known load.
Capture OnePlateCapture(int type, std::array<RoomPoint, 4> corners, char up,
                        std::vector<double> calibration = {}) {
    Capture capture;
    capture.info.units = "mm";
    capture.info.upAxis = up;
    capture.points = MarkerData::Allocate({"A"}, 2, 100.0, 10.0).Value();
    AnalogData& analog = capture.analog;
    analog.rate = 200.0;
    analog.samplesPerFrame = 2;
    for (const char* label : {"Fx", "Fy", "Fz", "Mx", "My", "Mz"}) {
        AnalogChannel channel;
        channel.label = label;
        channel.units = label[0] == 'M' ? "Nmm" : "N";
        channel.scale = 0.5;
        channel.offset = 100.0;
        analog.channels.push_back(channel);
    }
    ForcePlatform plate;
    plate.type = type;
    plate.channels = {0, 1, 2, 3, 4, 5};
    plate.channelsValid = true;
    plate.corners = corners;
    plate.origin = {0.0, 0.0, -40.0};
    if (!calibration.empty()) {
        plate.calibration = calibration;
        plate.calibrationRows = plate.calibrationColumns = 6;
    }
    capture.forcePlatforms.plates.push_back(plate);
    return capture;
}

// Raw values giving the six components v: raw = v / (scale x general scale) + offset.
void SetSamples(Capture& capture, const std::array<double, 6>& v, std::size_t samples) {
    capture.analog.raw.clear();
    for (std::size_t s = 0; s < samples; ++s) {
        for (double x : v) {
            capture.analog.raw.push_back(static_cast<float>(x / 0.5 + 100.0));
        }
    }
}

TEST(GroundReactions, TurnThePlatesLoadIntoTheRoom) {
    // A standing load: 600 N up (the plate's -z), 30 N along the plate's +x, at (50, -20) from the
    // surface's middle, a free moment of 3 N m about the plate's z (down).
    const Applied load{{30.0, 0.0, -600.0}, 50.0, -20.0, 3000.0};
    struct Case {
        const char* what;
        std::array<RoomPoint, 4> corners;
        char up;
        RoomPoint force;   // in the room, N
        RoomPoint centre;  // in the room, mm
        double tz;         // about the room's up axis, N m
    } cases[] = {
        {"plate x along the room's X, Z up",
         {{{250, -200, 0}, {-250, -200, 0}, {-250, 200, 0}, {250, 200, 0}}},
         'z',
         {30, 0, 600},
         {50, 20, 0},
         -3.0},
        {"plate turned half a turn about the vertical",
         {{{-250, 200, 10}, {250, 200, 10}, {250, -200, 10}, {-250, -200, 10}}},
         'z',
         {-30, 0, 600},
         {-50, -20, 10},
         -3.0},
        {"a Y-up room",
         {{{250, 0, 200}, {-250, 0, 200}, {-250, 0, -200}, {250, 0, -200}}},
         'y',
         {30, 600, 0},
         {50, 0, -20},
         -3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Capture capture = OnePlateCapture(2, c.corners, c.up);
        SetSamples(capture, SixComponents(load, -40.0), 4);
        const GroundReactions r = ComputeGroundReactions(capture);
        ASSERT_TRUE(r.HasAny());
        ASSERT_EQ(r.sampleCount, 4u);
        const PlateReactions& plate = r.plates[0];
        for (std::size_t s = 0; s < 4; ++s) {
            const RoomPoint f = plate.Force(s);
            EXPECT_NEAR(f.x, c.force.x, 1e-3);
            EXPECT_NEAR(f.y, c.force.y, 1e-3);
            EXPECT_NEAR(f.z, c.force.z, 1e-3);
            ASSERT_TRUE(plate.HasCentre(s));
            const RoomPoint p = plate.Centre(s);
            EXPECT_NEAR(p.x, c.centre.x, 1e-3);
            EXPECT_NEAR(p.y, c.centre.y, 1e-3);
            EXPECT_NEAR(p.z, c.centre.z, 1e-3);
            EXPECT_NEAR(plate.freeMoment[s], c.tz, 1e-5);
        }
    }
}

TEST(GroundReactions, TypeFourGoesThroughItsCalibrationMatrixColumnByColumn) {
    const Applied load{{30.0, -10.0, -600.0}, 50.0, -20.0, 1000.0};
    const std::array<RoomPoint, 4> corners = {
        {{250, -200, 0}, {-250, -200, 0}, {-250, 200, 0}, {250, 200, 0}}};
    // The signals are the load's components through the inverse of C; C scales each output and
    // mixes Fx into Fy. Stored column by column: element (i, j) at i + 6 j.
    std::vector<double> c(36, 0.0);
    const double scales[6] = {2.0, 4.0, 0.5, 1.0, 1.0, 1.0};
    for (int i = 0; i < 6; ++i) {
        c[i + 6 * i] = scales[i];
    }
    c[1 + 6 * 0] = 0.25;  // row 1 (Fy), column 0 (the Fx signal)
    Capture capture = OnePlateCapture(4, corners, 'z', c);
    const std::array<double, 6> wanted = SixComponents(load, -40.0);
    std::array<double, 6> signals{};
    signals[0] = wanted[0] / 2.0;
    signals[1] = (wanted[1] - 0.25 * signals[0]) / 4.0;
    signals[2] = wanted[2] / 0.5;
    for (int i = 3; i < 6; ++i) {
        signals[i] = wanted[i];
    }
    SetSamples(capture, signals, 2);
    const GroundReactions r = ComputeGroundReactions(capture);
    ASSERT_TRUE(r.HasAny());
    const RoomPoint f = r.plates[0].Force(0);
    EXPECT_NEAR(f.x, 30.0, 1e-3);
    EXPECT_NEAR(f.y, 10.0, 1e-3);
    EXPECT_NEAR(f.z, 600.0, 1e-3);
    EXPECT_NEAR(r.plates[0].Centre(0).x, 50.0, 1e-3);
}

TEST(GroundReactions, BaselinesPlatesWithoutTheirChannelsAndUnknownTypes) {
    const std::array<RoomPoint, 4> corners = {
        {{250, -200, 0}, {-250, -200, 0}, {-250, 200, 0}, {250, 200, 0}}};
    Capture capture = OnePlateCapture(2, corners, 'z');
    // Frame 1 (samples 0 and 1) carries an offset of 5 N on Fz; ZERO (1, 1) removes it.
    SetSamples(capture, {0, 0, -5, 0, 0, 0}, 4);
    for (std::size_t s = 2; s < 4; ++s) {
        capture.analog.raw[6 * s + 2] = static_cast<float>(-505.0 / 0.5 + 100.0);
    }
    capture.forcePlatforms.zero = std::make_pair(1, 1);
    GroundReactions r = ComputeGroundReactions(capture);
    EXPECT_NEAR(r.plates[0].Force(0).z, 0.0, 1e-3);
    EXPECT_NEAR(r.plates[0].Force(3).z, 500.0, 1e-3);
    capture.forcePlatforms.zero.reset();
    EXPECT_NEAR(ComputeGroundReactions(capture).plates[0].Force(3).z, 505.0, 1e-3);

    capture.forcePlatforms.plates[0].type = 7;
    r = ComputeGroundReactions(capture);
    EXPECT_FALSE(r.HasAny());
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_NE(r.notes[0].find("type 7"), std::string::npos);
    capture.forcePlatforms.plates[0].type = 2;
    capture.forcePlatforms.plates[0].channelsValid = false;
    EXPECT_FALSE(ComputeGroundReactions(capture).HasAny());
}

TEST(GroundReactions, MomentsInNewtonMetresAreTurnedIntoTheRoomsUnit) {
    const std::array<RoomPoint, 4> corners = {
        {{250, -200, 0}, {-250, -200, 0}, {-250, 200, 0}, {250, 200, 0}}};
    Capture capture = OnePlateCapture(2, corners, 'z');
    for (std::size_t c = 3; c < 6; ++c) {
        capture.analog.channels[c].units = "N.m";
    }
    const Applied load{{0.0, 0.0, -500.0}, 100.0, 50.0, 0.0};
    std::array<double, 6> v = SixComponents(load, -40.0);
    for (std::size_t c = 3; c < 6; ++c) {
        v[c] /= 1000.0;  // N mm to N m
    }
    SetSamples(capture, v, 2);
    const GroundReactions r = ComputeGroundReactions(capture);
    EXPECT_NEAR(r.plates[0].Centre(0).x, 100.0, 1e-2);
    EXPECT_NEAR(r.plates[0].Centre(0).y, -50.0, 1e-2);
}

TEST(GroundReactions, AFramesReactionIsTheMeanOfItsSamples) {
    const std::array<RoomPoint, 4> corners = {
        {{250, -200, 0}, {-250, -200, 0}, {-250, 200, 0}, {250, 200, 0}}};
    Capture capture = OnePlateCapture(2, corners, 'z');
    SetSamples(capture, {0, 0, -100, 0, 0, 0}, 4);
    // The second sample of frame 1 bears 300 N: the frame's mean is 200 N.
    capture.analog.raw[6 * 3 + 2] = static_cast<float>(-300.0 / 0.5 + 100.0);
    const GroundReactions r = ComputeGroundReactions(capture);
    const auto frame = ReactionAtFrame(r, 0, 1);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->force.z, 200.0, 1e-3);
    EXPECT_TRUE(frame->hasCentre);
    EXPECT_FALSE(ReactionAtFrame(r, 0, 2));
    EXPECT_FALSE(ReactionAtFrame(r, 1, 0));
}

}  // namespace
}  // namespace kinovo
