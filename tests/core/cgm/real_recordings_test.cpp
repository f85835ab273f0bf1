// The Conventional Gait Model on real recordings, read by the C3D reader and turned back into
// the room's coordinates. Skipped, with a message, where the recordings are not beside the
// project.
//
// vicon_plugingait_flatfoot.c3d (Nexus 1.4, full body, the subject's parameters and Nexus's own
// outputs): with the file's parameters, and the 16 mm marker diameter that Nexus's own knee
// centres show (the file does not name it), every joint centre and origin below agrees with
// Nexus's to 0.0002 mm RMS (0.0006 mm at most: the file's single-precision samples), both sides,
// all 315 frames (285 for the head). With the model's default 14 mm diameter instead every
// centre is 1.0 mm off. The angles are compared with the ones Nexus wrote, through the method, in
// gait_model_recordings_test.cpp. Not reproduced: LFOO and HEDO, which Nexus places with lengths
// from its static trial (12.8 and 19.0 mm RMS from the toe marker and 124 mm from the front of the
// head).
//
// With every parameter estimated from the same file's markers, each centre is within 1 cm RMS
// of Nexus's. btk_shd01.c3d, an upper-body trial of another lab kept out of all tuning, has no
// parameters and no outputs: the arms solve with estimates and keep their lengths.
// s07_16bitanalog.c3d lists the markers of a lower-body trial but holds no sample: it solves to
// nothing, with its estimates told.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/cgm/capture_trial.h"
#include "core/cgm/cgm_model.h"
#include "core/cgm/parameter_estimates.h"
#include "core/io/c3d_reader.h"
#include "core/io/file_bytes.h"

namespace kinovo::cgm {
namespace {

// The centres compared with Nexus's.
constexpr Point kCentres[] = {Point::LFEP, Point::RFEP, Point::LFEO, Point::RFEO,
                              Point::LTIO, Point::RTIO, Point::LCLO, Point::RCLO,
                              Point::LHUO, Point::RHUO, Point::LRAO, Point::RRAO,
                              Point::LHNO, Point::RHNO, Point::PELO, Point::TRXO};

class CgmRealRecordings : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(KINOVO_REALDATA_DIR)) {
            GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                         << "): the tests that read them are skipped.";
        }
    }

    static Capture Read(const std::string& name) {
        const auto bytes = FileBytes::Read(std::string(KINOVO_REALDATA_DIR) + "/" + name);
        EXPECT_TRUE(bytes) << bytes.Message();
        if (!bytes) {
            return {};
        }
        auto capture = ReadC3d(bytes.Value().Bytes());
        EXPECT_TRUE(capture) << capture.Message();
        return capture ? std::move(capture).Value() : Capture{};
    }

    // The capture's markers as the model reads them, in the room its mapping onto marker space
    // gives back.
    static MarkerTrial TrialOf(const Capture& capture) {
        return TrialFromCapture(capture, EveryPoint(capture), ModelRoomOf(capture));
    }
    static std::vector<std::size_t> EveryPoint(const Capture& capture) {
        std::vector<std::size_t> points(capture.points.MarkerCount());
        for (std::size_t k = 0; k < points.size(); ++k) {
            points[k] = k;
        }
        return points;
    }
    // The file's own output of that name at frame, in the model's room, or nothing.
    static std::optional<Vec3> FilePoint(const Capture& capture, std::size_t frame, Point point) {
        const ModelRoom room = ModelRoomOf(capture);
        const FileModelOutputs outputs = FindFileModelOutputs(capture, EveryPoint(capture));
        const std::optional<Vec3> p = FileCentre(capture, room, outputs, point, frame);
        return p ? std::optional<Vec3>(room.roomToModel * *p) : std::nullopt;
    }

    struct Agreement {
        double rmsMm = 0.0;
        std::size_t frames = 0;
        std::size_t unsolved = 0;  // frames where Nexus has the point and the model has not
    };

    static Agreement Compare(const Capture& capture, const TrialOutputs& out, Point point) {
        Agreement a;
        double sum = 0.0;
        for (std::size_t f = 0; f < capture.points.FrameCount(); ++f) {
            const auto nexus = FilePoint(capture, f, point);
            if (!nexus) {
                continue;
            }
            if (!out.frames[f].Has(point)) {
                ++a.unsolved;
                continue;
            }
            sum += (out.frames[f].Of(point) - *nexus).squaredNorm();
            ++a.frames;
        }
        a.rmsMm = a.frames > 0 ? std::sqrt(sum / a.frames) : 0.0;
        return a;
    }

    static std::vector<std::array<std::optional<Vec3>, 2>> FileKnees(const Capture& capture) {
        std::vector<std::array<std::optional<Vec3>, 2>> knees(capture.points.FrameCount());
        for (std::size_t f = 0; f < knees.size(); ++f) {
            knees[f] = {FilePoint(capture, f, Point::LFEO), FilePoint(capture, f, Point::RFEO)};
        }
        return knees;
    }
};

TEST_F(CgmRealRecordings, FlatFootCentresAgreeWithNexus) {
    const Capture capture = Read("vicon_plugingait_flatfoot.c3d");
    const MarkerData& data = capture.points;
    ASSERT_EQ(data.FrameCount(), 315u);
    const MarkerTrial trial = TrialOf(capture);
    SubjectParameters p = ParametersFromFile(capture.subjectParameters);
    ASSERT_FALSE(p.markerDiameter.Known());
    const auto diameter = MarkerDiameterFromOutputs(trial, p, FileKnees(capture));
    ASSERT_TRUE(diameter);
    EXPECT_NEAR(*diameter, 16.0, 0.001);
    p.markerDiameter.Set(*diameter, ParameterSource::estimate);
    const TrialOutputs out = SolveTrial(trial, p);
    for (const Point point : kCentres) {
        SCOPED_TRACE(std::string(PointName(point)));
        const Agreement a = Compare(capture, out, point);
        EXPECT_EQ(a.unsolved, 0u);
        EXPECT_GE(a.frames, 285u);
        EXPECT_LT(a.rmsMm, 0.01);  // the goal, 0.001 cm; the requirement is 1 mm
    }
}

TEST_F(CgmRealRecordings, FlatFootWithEveryParameterEstimatedStaysWithinACentimetre) {
    const Capture capture = Read("vicon_plugingait_flatfoot.c3d");
    const MarkerTrial trial = TrialOf(capture);
    SubjectParameters p;
    const std::vector<std::string> told = EstimateMissingParameters(p, trial);
    EXPECT_GE(told.size(), 20u);
    const TrialOutputs out = SolveTrial(trial, p);
    for (const Point point : kCentres) {
        SCOPED_TRACE(std::string(PointName(point)));
        const Agreement a = Compare(capture, out, point);
        EXPECT_EQ(a.unsolved, 0u);
        EXPECT_LT(a.rmsMm, 10.0);
    }
}

TEST_F(CgmRealRecordings, UpperBodyOfAnotherLabKeepsItsArmLengths) {
    const Capture capture = Read("labs/btk_shd01.c3d");
    const MarkerTrial trial = TrialOf(capture);
    SubjectParameters p = ParametersFromFile(capture.subjectParameters);
    EstimateMissingParameters(p, trial);
    const TrialOutputs out = SolveTrial(trial, p);
    for (const auto& [proximal, distal] :
         {std::pair{Point::LCLO, Point::LHUO}, std::pair{Point::RCLO, Point::RHUO},
          std::pair{Point::LHUO, Point::LRAO}, std::pair{Point::RHUO, Point::RRAO}}) {
        SCOPED_TRACE(std::string(PointName(proximal)) + "-" + std::string(PointName(distal)));
        double sum = 0.0, squares = 0.0;
        std::size_t n = 0;
        for (const FrameOutputs& f : out.frames) {
            if (f.Has(proximal) && f.Has(distal)) {
                const double length = (f.Of(proximal) - f.Of(distal)).norm();
                sum += length;
                squares += length * length;
                ++n;
            }
        }
        ASSERT_GT(n, out.frames.size() * 9 / 10);
        const double mean = sum / n;
        const double spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
        EXPECT_GT(mean, 150.0);
        EXPECT_LT(mean, 450.0);
        EXPECT_LT(spread / mean, 0.05);
    }
    for (const Angle angle : {Angle::LShoulderAngles, Angle::RElbowAngles, Angle::LThoraxAngles}) {
        std::size_t solved = 0;
        for (const FrameOutputs& f : out.frames) {
            solved += f.Has(angle) && f.Of(angle).allFinite() ? 1 : 0;
        }
        EXPECT_GT(solved, out.frames.size() * 9 / 10) << AngleName(angle);
    }
}

TEST_F(CgmRealRecordings, TrialWithoutSamplesSolvesToNothingAndSaysWhatItEstimated) {
    const Capture capture = Read("labs/s07_16bitanalog.c3d");
    const MarkerData& data = capture.points;
    ASSERT_EQ(data.MissingSampleCount(), data.FrameCount() * data.MarkerCount());
    const MarkerTrial trial = TrialOf(capture);
    SubjectParameters p = ParametersFromFile(capture.subjectParameters);
    const std::vector<std::string> told = EstimateMissingParameters(p, trial);
    EXPECT_FALSE(told.empty());
    EXPECT_FALSE(p.Of(Side::left).legLength.Known());  // nothing to measure it from
    const TrialOutputs out = SolveTrial(trial, p);
    ASSERT_EQ(out.frames.size(), data.FrameCount());
    for (const FrameOutputs& f : out.frames) {
        EXPECT_TRUE(f.segmentSolved.none());
    }
}

}  // namespace
}  // namespace kinovo::cgm
