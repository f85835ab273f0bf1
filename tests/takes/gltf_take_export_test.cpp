// The glTF export of takes as the programs load them, end to end: a shipped take and a capture
// file of another laboratory (skipped where the real recordings are absent) pass the Khronos
// validator, their joints stand where the joint table (kinovo-solve --joints) puts them within
// 0.01 cm at every solved frame, read back by a reader of our own, and the figure keeps its
// handedness in glTF's right-handed frame.
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "core/figure_builder.h"
#include "core/io/gltf_export.h"
#include "core/io/position_csv.h"
#include "core/take_loading.h"
#include "resources/shipped_takes.h"
#include "tests/support/glb_reader.h"
#include "tests/support/gltf_validator.h"

namespace kinovo {
namespace {

namespace fs = std::filesystem;
using testing::GlbAnimation;
using testing::GlbFile;

// 0.01 cm in metres.
constexpr double kJointTolerance = 1e-4;

// The joint table's positions (cm, marker space) by (frame, joint); unsolved rows are absent.
std::map<std::pair<std::uint32_t, std::uint32_t>, Eigen::Vector3d> JointsTable(
    CFigure& figure, const CMotionData& motion, const SolvedMask& solved) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, Eigen::Vector3d> rows;
    std::istringstream csv(FormatJointsCsv(figure, motion, solved, 0, motion.frameCount));
    std::string line;
    std::getline(csv, line);
    while (std::getline(csv, line)) {
        unsigned frame, joint;
        double time, x, y, z;
        if (std::sscanf(line.c_str(), "%u,%lf,%u,%lf,%lf,%lf", &frame, &time, &joint, &x, &y, &z) ==
            6) {
            rows[{frame, joint}] = {x, y, z};
        }
    }
    return rows;
}

// Marker space (cm, left-handed) as glTF has it: metres, z mirrored.
Eigen::Vector3d InGltf(const Eigen::Vector3d& p) {
    return {0.01 * p.x(), 0.01 * p.y(), -0.01 * p.z()};
}

// A take as the programs load it, exported once per source: a shipped take and a capture file
// of another laboratory (skipped where the real recordings are absent).
struct ExportedTake {
    LoadedTake take;
    std::string path;
    GlbFile file;
};

class GltfTakeExport : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string name = GetParam();
        RegisterShippedTakes();
        TakeSource source = TakeSource::BuiltIn(130);
        if (name != "take130") {
            const fs::path file = fs::path(KINOVO_REALDATA_DIR) / name;
            if (!fs::is_regular_file(file)) {
                GTEST_SKIP() << "the real recordings are not here (" << KINOVO_REALDATA_DIR << ")";
            }
            source = TakeSource::File(file.string());
        }
        static std::map<std::string, ExportedTake> exported;
        if (!exported.contains(name)) {
            Result<LoadedTake> loaded = LoadTake(source);
            ASSERT_TRUE(loaded) << loaded.Message();
            ASSERT_TRUE(loaded.Value().HasMotion());
            ExportedTake& e = exported[name];
            e.take = std::move(loaded).Value();
            e.path = ::testing::TempDir() + "gltf_" + fs::path(name).stem().string() + ".glb";
            const Status written = WriteGltfFile(
                e.path, *e.take.solution.figure, *e.take.solution.motion,
                e.take.solution.solved.FrameFlags(e.take.solution.motion->frameCount));
            ASSERT_TRUE(written) << written.Message();
            std::optional<GlbFile> file = testing::ReadGlbFile(e.path);
            ASSERT_TRUE(file.has_value());
            e.file = std::move(*file);
        }
        m_pExported = &exported[name];
    }

    ExportedTake* m_pExported = nullptr;
};

TEST_P(GltfTakeExport, PassesTheKhronosValidator) {
    EXPECT_GLTF_VALID(m_pExported->path);
}

TEST_P(GltfTakeExport, JointsStandWhereTheJointTablePutsThemAtEverySolvedFrame) {
    LoadedTake& take = m_pExported->take;
    const CMotionData& motion = *take.solution.motion;
    const auto table = JointsTable(*take.solution.figure, motion, take.solution.solved);
    const GlbAnimation animation(m_pExported->file);

    std::size_t solved = 0;
    double worst = 0.0;
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        if (!take.solution.solved.IsFrameSolved(f)) {
            continue;
        }
        ++solved;
        const auto global =
            testing::GlobalMatrices(m_pExported->file, animation.PosesAt(f / motion.frameRate));
        for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
            const auto row = table.find({f, j});
            ASSERT_NE(row, table.end()) << "frame " << f << " joint " << j;
            const double d = (testing::NodePosition(global, j) - InGltf(row->second)).norm();
            worst = std::max(worst, d);
            ASSERT_LE(d, kJointTolerance) << "frame " << f << " joint " << j;
        }
    }
    // Every solved frame has a key at its own time, and no other frame has one.
    const GlbFile& file = m_pExported->file;
    const std::vector<double> times =
        testing::ReadAccessor(file, file.json["animations"][0]["samplers"][0]["input"].get<int>());
    ASSERT_EQ(times.size(), solved);
    EXPECT_NEAR(times.back() * motion.frameRate, motion.frameCount - 1.0, 1e-3)
        << "the last frame is solved in both takes";
    RecordProperty("worst_joint_distance_m", std::to_string(worst));
}

TEST_P(GltfTakeExport, TheFigureKeepsItsHandedness) {
    // In a right-handed frame a person's left is up x forward: up from the hips to the neck,
    // left from the right hip joint to the left one, forward from the ankles to the toes. A
    // mirror image turns the sign at every frame; a stroke may twist the feet against the pelvis
    // for a moment, so the sign is asked of nearly every frame and the mean of all.
    const CMotionData& motion = *m_pExported->take.solution.motion;
    const GlbAnimation animation(m_pExported->file);
    double sum = 0.0;
    std::size_t frames = 0, rightHanded = 0;
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        if (!m_pExported->take.solution.solved.IsFrameSolved(f)) {
            continue;
        }
        const auto g =
            testing::GlobalMatrices(m_pExported->file, animation.PosesAt(f / motion.frameRate));
        const auto at = [&](JointIndex j) { return testing::NodePosition(g, j); };
        const Eigen::Vector3d up = at(kNeck) - at(kHips);
        const Eigen::Vector3d left = at(kLeftUpLeg) - at(kRightUpLeg);
        const Eigen::Vector3d forward =
            at(kLeftFootSite) - at(kLeftFoot) + at(kRightFootSite) - at(kRightFoot);
        const double handedness = up.cross(forward).normalized().dot(left.normalized());
        sum += handedness;
        rightHanded += handedness > 0.0 ? 1 : 0;
        ++frames;
    }
    ASSERT_GT(frames, 0u);
    EXPECT_GT(sum / frames, 0.5);
    EXPECT_GE(rightHanded, frames * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(ShippedAndCaptured, GltfTakeExport,
                         ::testing::Values("take130", "vicon_plugingait_flatfoot.c3d"),
                         [](const auto& info) {
                             return std::string(info.param) == "take130" ? "ShippedTake130"
                                                                         : "ViconCaptureFile";
                         });

}  // namespace
}  // namespace kinovo
