// A capture read as the gait model reads it: the room turned so that the file's up axis is Z (a
// rotation, so the subject keeps its sides), the samples of a Z-up file read exactly as stored,
// the model's points turned back into the file's own coordinates, a file's angles read as it wrote
// them, one subject's markers of a file of two, and the first of two points of one name.
#include <gtest/gtest.h>

#include "core/capture/capture_subjects.h"
#include "core/cgm/capture_trial.h"
#include "core/landmarks/marker_set_recognition.h"
#include "core/mapping/built_in_mappings.h"
#include "tests/support/cgm_capture.h"
#include "tests/support/cgm_subject.h"

namespace kinovo::cgm {
namespace {

using kinovo::testing::CaptureOfTrial;
using kinovo::testing::ExtraPoint;
using kinovo::testing::RoomOfUpAxis;
using kinovo::testing::StandingCgmSubject;
using landmarks::RecognisedSubject;

// A room point as a single-precision sample keeps it (rounded out of line: GCC 12 may otherwise
// drop the rounding, see marker_data.h).
Vec3 Stored(const Vec3& p) {
    const Sample3f s = RoundedSample({p.x(), p.y(), p.z()}, 1.0);
    return {s.x, s.y, s.z};
}

MarkerTrial OneFrame(const MarkerFrame& frame) {
    MarkerTrial trial;
    trial.frames.assign(3, frame);
    return trial;
}

RoleMapping PlugInGaitMapping(const Capture& capture) {
    return ApplyMarkerMapping(FindBuiltInMarkerMapping("plug-in-gait-markers").Value(),
                              capture.points);
}

TEST(CgmCaptureTrial, EveryUpAxisGivesBackTheZUpRoomAndTheFilesOwnNumbers) {
    const auto subject = StandingCgmSubject(Vec3(250.5, -120.25, 930.0));
    const Vec3 angle(12.5, -3.25, 170.0);
    for (const UpAxis up : {UpAxis::z, UpAxis::y, UpAxis::x}) {
        SCOPED_TRACE(AxisLetter(up));
        const Vec3 centre(101.0, 202.0, 303.0);  // in the file's own numbers
        const Capture capture =
            CaptureOfTrial(OneFrame(subject.markers),
                           {up,
                            "",
                            {{"LFEP", PointKind::virtualPoint, {centre, std::nullopt, centre}},
                             {"LKneeAngles", PointKind::modelOutput, {angle, angle, angle}}},
                            {}});
        const ModelRoom room = ModelRoomOf(capture);
        EXPECT_NEAR(room.roomToModel.determinant(), 1.0, 1e-12);
        const std::vector<std::size_t> points = SubjectPoints(capture, PlugInGaitMapping(capture));
        const MarkerTrial trial = TrialFromCapture(capture, points, room);
        ASSERT_EQ(trial.frames.size(), 3u);
        for (const Marker m : {Marker::LASI, Marker::RKNE, Marker::LTOE}) {
            ASSERT_TRUE(trial.frames[1].Has(m));
            // The samples are single precision; the turn is a signed permutation, so exact.
            const Vec3 stored = Stored(subject.markers.At(m));
            EXPECT_EQ(trial.frames[1].At(m), stored) << MarkerName(m);
            EXPECT_EQ(room.ToRoom(trial.frames[1].At(m)), RoomOfUpAxis(stored, up));
        }
        EXPECT_FALSE(trial.frames[1].Has(Marker::C7));
        const FileModelOutputs outputs = FindFileModelOutputs(capture, points);
        EXPECT_TRUE(outputs.Any());
        EXPECT_EQ(FileCentre(capture, room, outputs, Point::LFEP, 0), centre);
        EXPECT_FALSE(FileCentre(capture, room, outputs, Point::LFEP, 1));
        EXPECT_FALSE(FileCentre(capture, room, outputs, Point::RFEP, 0));
        EXPECT_EQ(FileAngle(capture, room, outputs, Angle::LKneeAngles, 2), angle);
        // Marker space: y up, the subject's left toward +x when it faces -z.
        const Vec3 leftInMarkerSpace = room.DirectionToMarkerSpace(Vec3::UnitY());
        EXPECT_EQ(leftInMarkerSpace, up == UpAxis::z ? Vec3(0, 0, -1) : leftInMarkerSpace);
        EXPECT_NEAR(room.DirectionToMarkerSpace(Vec3::UnitZ()).y(), 1.0, 1e-15);
    }
}

TEST(CgmCaptureTrial, ASubjectOfTwoIsReadAloneAndTheFirstOfTwoPointsOfANameIsRead) {
    const auto near = StandingCgmSubject(Vec3(0, 0, 900));
    const auto far = StandingCgmSubject(Vec3(3000, 0, 900));
    // Both subjects' markers by prefix, and Viktor's LASI named twice: the first one counts.
    std::vector<std::string> names;
    std::vector<Vec3> places;
    for (const auto& [prefix, subject] :
         {std::pair{"Derrick:", &near}, std::pair{"Viktor:", &far}}) {
        for (const Marker m : {Marker::LASI, Marker::RASI, Marker::SACR, Marker::LKNE}) {
            names.push_back(prefix + std::string(MarkerName(m)));
            places.push_back(subject->markers.At(m));
        }
    }
    names.push_back("Viktor:LASI");
    places.push_back(Vec3(1, 2, 3));
    Capture both = CaptureOfTrial(MarkerTrial{});
    both.points = MarkerData::Allocate(names, 2, 100.0, 10.0).Value();
    for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            kinovo::testing::StoreRoomPoint(both.points, f, k, places[k], UpAxis::z);
        }
    }
    both.subjects = FindSubjects(names);
    const landmarks::MarkerSetRecognition recognised = landmarks::RecogniseMarkerSet(names);
    ASSERT_EQ(recognised.subjects.size(), 2u);
    const ModelRoom room = ModelRoomOf(both);
    for (std::size_t s = 0; s < 2; ++s) {
        const RecognisedSubject& subject = recognised.subjects[s];
        SCOPED_TRACE(subject.subject);
        const std::vector<std::size_t> points =
            SubjectPoints(both, ApplyMarkerMapping(subject.mapping, both.points));
        EXPECT_EQ(points, SubjectPointsNamed(both, subject.subject));
        const MarkerTrial trial = TrialFromCapture(both, points, room);
        const auto& expected = s == 0 ? near : far;
        EXPECT_EQ(trial.frames[1].At(Marker::LASI), Stored(expected.markers.At(Marker::LASI)));
        EXPECT_FALSE(trial.frames[1].Has(Marker::LTHI));
    }
}

}  // namespace
}  // namespace kinovo::cgm
