// A C3D file's ROTATION group read into the capture's segment poses: a file of poses alone (no
// points) opens, each segment's 4x4 matrix by columns as its axes and origin, a frame the writer
// marks invalid left without a pose; a group whose data the file does not hold is never read past
// the file's end, and a file that then has nothing is refused, saying so. Read from the Theia3D
// recording beside the project; skipped, with a message, where it is not there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/io/c3d_reader.h"
#include "core/io/file_bytes.h"

namespace kinovo {
namespace {

const char* const kTheia = "labs/kst_rotation_example.c3d";

class C3dRotations : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = std::filesystem::path(KINOVO_REALDATA_DIR) / kTheia;
        if (!std::filesystem::is_regular_file(path)) {
            GTEST_SKIP() << "The Theia3D recording is not here (" << path.string()
                         << "): its tests are skipped.";
        }
        Result<FileBytes> bytes = FileBytes::Read(path.string());
        ASSERT_TRUE(bytes) << bytes.Message();
        const auto span = bytes.Value().Bytes();
        m_bytes.assign(span.begin(), span.end());
    }

    std::vector<std::byte> m_bytes;
};

TEST_F(C3dRotations, AFileOfSegmentPosesAloneOpensWithItsPoses) {
    const Result<Capture> read = ReadC3d(m_bytes);
    ASSERT_TRUE(read) << read.Message();
    const Capture& capture = read.Value();
    EXPECT_EQ(capture.points.MarkerCount(), 0u);
    EXPECT_EQ(capture.points.FrameCount(), 340u);
    const SegmentRotations& rotations = capture.rotations;
    ASSERT_EQ(rotations.SegmentCount(), 21u);
    EXPECT_EQ(rotations.labels[1], "pelvis_4X4");
    EXPECT_EQ(rotations.labels[20], "head_4X4");
    EXPECT_EQ(rotations.frames, 340u);
    EXPECT_DOUBLE_EQ(rotations.frameRate, 85.0);
    // The first frame is written as NaN with a residual of -1; the world body is the identity
    // at every frame.
    EXPECT_FALSE(rotations.Has(0, 1));
    EXPECT_TRUE(rotations.Has(0, 0));
    ASSERT_TRUE(rotations.Has(100, 1));
    const SegmentPose& pelvis = rotations.Pose(100, 1);
    for (int c = 0; c < 3; ++c) {
        const auto& axis = pelvis.axes[c];
        EXPECT_NEAR(std::hypot(axis[0], axis[1], axis[2]), 1.0, 1e-4) << c;
    }
    // Its z axis stands up the pelvis; its origin, between the hips, about 0.9 m above the floor.
    EXPECT_GT(pelvis.axes[2][2], 0.99f);
    EXPECT_GT(pelvis.origin[2], 800.0f);
    EXPECT_LT(pelvis.origin[2], 1000.0f);
}

TEST_F(C3dRotations, AFileCutShortOfItsPosesIsRefusedSayingSo) {
    // Cut a frame short of the group's last: its data section no longer fits.
    m_bytes.resize(m_bytes.size() - 2048);
    const Result<Capture> read = ReadC3d(m_bytes);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.GetStatus().GetMessage().id, MessageId::c3dRotationsPastEnd);
}

}  // namespace
}  // namespace kinovo
