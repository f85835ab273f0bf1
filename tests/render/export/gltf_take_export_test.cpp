// The glTF export with the subject's fitted body, on a shipped take: the file passes the Khronos
// validator, glTF's skinning (run by a reader of our own) puts every vertex where the viewer's
// palette draws it at frames across the take, front faces face out of the body after the mirror,
// and body files that cannot be used leave the body out of a file that is written all the same.
// Where Blender is installed, it imports the file and its skinned body follows the motion.
#include "render/export/gltf_take_export.h"

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "core/take_loading.h"
#include "render/skin/blend_weights.h"
#include "render/skin/body_fitting.h"
#include "render/skin/landmarks.h"
#include "render/skin/matrix_palette.h"
#include "render/skin/palette_slots.h"
#include "render/skin/x_file_loader.h"
#include "resources/shipped_takes.h"
#include "tests/support/glb_reader.h"
#include "tests/support/gltf_validator.h"

namespace kinovo {
namespace {

namespace fs = std::filesystem;
using testing::GlbFile;

// 0.01 cm in metres.
constexpr double kTolerance = 1e-4;

const BodyFiles kBodyFiles = {KINOVO_BODY_LANDMARKS, KINOVO_BODY_X};

// Marker space (cm, left-handed) as glTF has it: metres, z mirrored.
Eigen::Vector3d InGltf(const Vector3& p) {
    return {0.01 * p.x, 0.01 * p.y, -0.01 * p.z};
}

// Take 130 exported with the body once for every test.
class GltfBodyExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterShippedTakes();
        Result<LoadedTake> loaded = LoadTake(TakeSource::BuiltIn(130));
        ASSERT_TRUE(loaded) << loaded.Message();
        s_take = new LoadedTake(std::move(loaded).Value());
        s_path = ::testing::TempDir() + "gltf_body_130.glb";
        const Result<GltfExportReport> report = ExportTakeGltf(
            s_path, *s_take->solution.figure, *s_take->solution.motion, s_take->solution.body,
            s_take->solution.solved.FrameFlags(s_take->solution.motion->frameCount), &kBodyFiles);
        ASSERT_TRUE(report) << report.Message();
        ASSERT_TRUE(report.Value().body) << report.Value().bodyLeftOut;
        std::optional<GlbFile> file = testing::ReadGlbFile(s_path);
        ASSERT_TRUE(file.has_value());
        s_file = new GlbFile(std::move(*file));
    }
    static void TearDownTestSuite() {
        delete s_take;
        delete s_file;
    }

    // The body the viewer draws: the template bound and refitted to the subject.
    static SkinMeshData FittedBody() {
        SkinMeshData mesh;
        EXPECT_TRUE(LoadXFile(KINOVO_BODY_X, mesh));
        Landmarks landmarks{};
        std::ifstream in(KINOVO_BODY_LANDMARKS);
        EXPECT_TRUE(ReadLandmarks(in, landmarks));
        AssignBlendWeights(landmarks, mesh.vertices);
        const std::vector<SkinVertex> rest = mesh.vertices;
        FitToBody(landmarks, s_take->solution.body, rest, mesh.vertices);
        return mesh;
    }

    // Each vertex where the viewer draws it at frame f: blended through the palette, then moved
    // to the root's position (cm, marker space).
    static std::vector<Vector3> ViewerSkin(const SkinMeshData& mesh, std::uint32_t f) {
        CFigure& figure = *s_take->solution.figure;
        EXPECT_TRUE(ApplyMotionFrame(figure, *s_take->solution.motion, f));
        Matrix4 palette[kPaletteSize];
        EXPECT_TRUE(ComputeMatrixPalette(figure, palette));
        std::vector<Vector3> skinned;
        for (const SkinVertex& v : mesh.vertices) {
            Vector3 p;
            for (int k = 0; k < 4; ++k) {
                p = p +
                    v.blendWeights[k] * Vec3TransformCoord(v.position, palette[v.blendIndices[k]]);
            }
            skinned.push_back(p + figure.root->translation);
        }
        return skinned;
    }

    static inline LoadedTake* s_take = nullptr;
    static inline GlbFile* s_file = nullptr;
    static inline std::string s_path;
};

TEST_F(GltfBodyExport, PassesTheKhronosValidator) {
    EXPECT_GLTF_VALID(s_path);
}

TEST_F(GltfBodyExport, TheSkinnedBodyStandsWhereTheViewerDrawsIt) {
    const SkinMeshData mesh = FittedBody();
    const testing::GlbAnimation animation(*s_file);
    const CMotionData& motion = *s_take->solution.motion;
    for (const std::uint32_t f : {0u, 400u, 1000u, 1500u, motion.frameCount - 1}) {
        const auto global =
            testing::GlobalMatrices(*s_file, animation.PosesAt(f / motion.frameRate));
        const std::vector<Eigen::Vector3d> skinned = testing::SkinnedPositions(*s_file, global);
        const std::vector<Vector3> drawn = ViewerSkin(mesh, f);
        ASSERT_EQ(skinned.size(), drawn.size());
        double worst = 0.0;
        for (std::size_t v = 0; v < drawn.size(); ++v) {
            worst = std::max(worst, (skinned[v] - InGltf(drawn[v])).norm());
        }
        EXPECT_LE(worst, kTolerance) << "frame " << f;
    }
}

TEST_F(GltfBodyExport, FrontFacesFaceOutOfTheBody) {
    // After the mirror a triangle's counter-clockwise normal must agree with the smooth normals of
    // its corners, which point out of the body.
    const nlohmann::json& primitives = s_file->json["meshes"][0]["primitives"];
    const nlohmann::json& attributes = primitives[0]["attributes"];
    const std::vector<double> p = testing::ReadAccessor(*s_file, attributes["POSITION"]);
    const std::vector<double> n = testing::ReadAccessor(*s_file, attributes["NORMAL"]);
    const auto at = [](const std::vector<double>& a, std::size_t v) {
        return Eigen::Vector3d(a[3 * v], a[3 * v + 1], a[3 * v + 2]);
    };
    std::size_t outward = 0, triangles = 0;
    for (const nlohmann::json& primitive : primitives) {
        const std::vector<double> indices = testing::ReadAccessor(*s_file, primitive["indices"]);
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const auto a = static_cast<std::size_t>(indices[t]);
            const auto b = static_cast<std::size_t>(indices[t + 1]);
            const auto c = static_cast<std::size_t>(indices[t + 2]);
            const Eigen::Vector3d face = (at(p, b) - at(p, a)).cross(at(p, c) - at(p, a));
            if (face.norm() == 0.0) {
                continue;
            }
            outward += face.dot(at(n, a) + at(n, b) + at(n, c)) > 0.0 ? 1 : 0;
            ++triangles;
        }
    }
    ASSERT_GT(triangles, 1000u);
    EXPECT_GE(outward, triangles * 99 / 100) << outward << " of " << triangles;
}

TEST(GltfTakeExport, BodyFilesThatCannotBeUsedLeaveOnlyTheBodyOut) {
    RegisterShippedTakes();
    Result<LoadedTake> loaded = LoadTake(TakeSource::BuiltIn(131));
    ASSERT_TRUE(loaded) << loaded.Message();
    const LoadedTake& take = loaded.Value();
    const std::string nowhere = ::testing::TempDir() + "no_such_body_file";
    struct Case {
        BodyFiles files;
        BodyMetrics body;
        std::string leftOut;
    };
    const Case cases[] = {
        {{nowhere, KINOVO_BODY_X},
         take.solution.body,
         "The body is left out: the landmark file \"" + nowhere + "\" cannot be read."},
        {{KINOVO_BODY_LANDMARKS, nowhere},
         take.solution.body,
         "The body is left out: the body mesh \"" + nowhere + "\" cannot be read or used."},
        {{KINOVO_BODY_X, KINOVO_BODY_X},
         take.solution.body,
         std::string("The body is left out: the landmark file \"") + KINOVO_BODY_X +
             "\" does not hold the sixteen landmarks."},
        {kBodyFiles, BodyMetrics{}, "The body is left out: the subject was not measured."},
    };
    const std::string path = ::testing::TempDir() + "gltf_no_body.glb";
    for (const Case& c : cases) {
        fs::remove(path);
        const Result<GltfExportReport> report = ExportTakeGltf(
            path, *take.solution.figure, *take.solution.motion, c.body, {}, &c.files);
        ASSERT_TRUE(report) << report.Message();
        EXPECT_FALSE(report.Value().body);
        EXPECT_EQ(report.Value().bodyLeftOut, c.leftOut);
        const std::optional<GlbFile> file = testing::ReadGlbFile(path);
        ASSERT_TRUE(file.has_value()) << c.leftOut;
        EXPECT_FALSE(file->json.contains("meshes"));
        EXPECT_EQ(file->json["skins"][0]["joints"].size(), take.solution.figure->JointCount());
    }
    // Without body files the skeleton and motion are all there is, and nothing is said.
    const Result<GltfExportReport> plain =
        ExportTakeGltf(path, *take.solution.figure, *take.solution.motion, take.solution.body);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain.Value().body);
    EXPECT_EQ(plain.Value().bodyLeftOut, "");
}

TEST(GltfBodyFromSkin, GivesEachSlotTheJointItsPaletteMatrixFollows) {
    // The palette's matrix for a slot, on a figure whose joints are all turned, moves the
    // slot's joint's rest position to where that joint is posed: the joint the file must name.
    CFigure figure;
    BuildFigure(BodyMetrics{24, 24, 20, {-17, 0, 0}, 27, 24, 16, {-10.5f, -9.5f, 0}, 38, 39, 15},
                figure);
    for (std::size_t j = 0; j < figure.JointCount(); ++j) {
        figure.joints[j]->rotation =
            QuaternionRotationMatrix(MatrixRotationAxis({1.0f, 2.0f, 0.5f * j}, 0.3f));
    }
    Matrix4 palette[kPaletteSize];
    ASSERT_TRUE(ComputeMatrixPalette(figure, palette));
    for (std::size_t s = 0; s < kPaletteSlotCount; ++s) {
        const JointIndex j = kSlotJoints[s];
        Vector3 restPosition;
        for (const CJoint* joint = figure.joints[j]; joint != figure.root.get();
             joint = joint->ParentJoint()) {
            restPosition = restPosition + joint->offset;
        }
        const Vector3 posed = Vec3TransformCoord(restPosition, palette[s]);
        const Vector3 expected = figure.GetJointPosition(j) - figure.root->translation;
        EXPECT_LT(Vec3Length(posed - expected), 1e-3f) << "slot " << s;
    }
}

bool HaveBlender() {
    return std::system("command -v blender >/dev/null 2>&1") == 0;
}

TEST_F(GltfBodyExport, BlenderImportsTheBodyFollowingTheMotion) {
    if (!HaveBlender()) {
        GTEST_SKIP() << "Blender is not installed: the import into it is not checked here";
    }
    // Blender turns glTF's y-up frame into its own z-up one: (x, y, z) becomes (x, -z, y). At the
    // take's rate a key at k / rate lands on Blender's frame k. Its glTF reader (3.4, as Debian
    // ships it) still names numpy.bool, which NumPy 1.24 no longer has: the script gives it back.
    const std::vector<std::uint32_t> frames = {0, 700, 1500};
    std::ostringstream script;
    script << "import bpy, sys\n"
           << "try:\n"
           << "    import numpy\n"
           << "except ImportError:\n"
           << "    print('NO NUMPY')\n"
           << "    sys.exit(0)\n"
           << "if not hasattr(numpy, 'bool'):\n"
           << "    numpy.bool = bool\n"
           << "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
           << "bpy.context.scene.render.fps = 100\n"
           << "bpy.ops.import_scene.gltf(filepath='" << s_path << "')\n"
           << "body = [o for o in bpy.data.objects if o.type == 'MESH'][0]\n"
           << "arm = [o for o in bpy.data.objects if o.type == 'ARMATURE'][0]\n"
           << "for f in (" << frames[0] << ", " << frames[1] << ", " << frames[2] << "):\n"
           << "    bpy.context.scene.frame_set(f)\n"
           << "    h = arm.matrix_world @ arm.pose.bones['LeftHand'].head\n"
           << "    print('JOINT', f, h.x, h.y, h.z)\n"
           << "    mesh = body.evaluated_get(bpy.context.evaluated_depsgraph_get()).to_mesh()\n"
           << "    for v in mesh.vertices:\n"
           << "        p = body.matrix_world @ v.co\n"
           << "        print('VERTEX', f, p.x, p.y, p.z)\n";
    const std::string scriptPath = ::testing::TempDir() + "gltf_blender_import.py";
    std::ofstream(scriptPath) << script.str();
    int status = 0;
    const std::string output = testing::RunCommand(
        "blender -b --factory-startup --python '" + scriptPath + "' 2>&1", status);

    if (output.find("NO NUMPY") != std::string::npos) {
        GTEST_SKIP() << "Blender's glTF reader needs NumPy (python3-numpy), which is not installed";
    }
    const SkinMeshData mesh = FittedBody();
    std::map<std::uint32_t, std::vector<Eigen::Vector3d>> imported;
    std::map<std::uint32_t, Eigen::Vector3d> hands;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        char tag[8];
        unsigned f;
        double x, y, z;
        if (std::sscanf(line.c_str(), "%7s %u %lf %lf %lf", tag, &f, &x, &y, &z) != 5) {
            continue;
        }
        const Eigen::Vector3d gltf(x, z, -y);
        if (std::string(tag) == "VERTEX") {
            imported[f].push_back(gltf);
        } else if (std::string(tag) == "JOINT") {
            hands[f] = gltf;
        }
    }
    for (const std::uint32_t f : frames) {
        ASSERT_FALSE(imported[f].empty()) << output.substr(0, 4000);
        std::vector<Eigen::Vector3d> drawn;
        for (const Vector3& p : ViewerSkin(mesh, f)) {
            drawn.push_back(InGltf(p));
        }
        // Blender may split and merge vertices: each of its vertices must lie on one of ours.
        double worst = 0.0;
        for (const Eigen::Vector3d& v : imported[f]) {
            double nearest = 1e9;
            for (const Eigen::Vector3d& d : drawn) {
                nearest = std::min(nearest, (v - d).squaredNorm());
            }
            worst = std::max(worst, std::sqrt(nearest));
        }
        EXPECT_LE(worst, kTolerance) << "frame " << f;
        EXPECT_GE(imported[f].size(), drawn.size() / 2) << "frame " << f;
        ApplyMotionFrame(*s_take->solution.figure, *s_take->solution.motion, f);
        EXPECT_LE((hands[f] - InGltf(s_take->solution.figure->GetJointPosition(kLeftHand))).norm(),
                  kTolerance)
            << "frame " << f;
    }
}

}  // namespace
}  // namespace kinovo
