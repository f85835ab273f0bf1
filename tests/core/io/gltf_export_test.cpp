// The glTF export read back by a reader of our own (glTF's forward kinematics in double
// precision) on small motions: the rest pose faces glTF's way with the figure's left at +x, the
// skin binds the rest pose, unsolved frames get no key, rotations are unit and continuous, and
// motions that cannot be exported are refused without a file. The shipped takes and capture
// files are exported end to end in tests/takes/gltf_take_export_test.cpp.
#include "core/io/gltf_export.h"

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "core/io/glb_container.h"
#include "core/io/json_writer.h"
#include "tests/support/glb_reader.h"
#include "tests/support/subject_metrics.h"

namespace kinovo {
namespace {

namespace fs = std::filesystem;
using testing::GlbAnimation;
using testing::GlbFile;

GlbFile Parse(const Result<std::string>& glb) {
    EXPECT_TRUE(glb) << glb.Message();
    std::optional<GlbFile> file = testing::ParseGlb(glb ? glb.Value() : std::string());
    EXPECT_TRUE(file.has_value()) << "not a well-formed .glb";
    return file ? *file : GlbFile{};
}

std::vector<double> KeyTimes(const GlbFile& file) {
    const int input = file.json["animations"][0]["samplers"][0]["input"].get<int>();
    return testing::ReadAccessor(file, input);
}

// A small motion on the round subject: the root walks along x, the right elbow bends.
struct SmallMotion {
    CFigure figure;
    CMotionData motion;
};

void MakeSmallMotion(SmallMotion& m, std::uint32_t frames = 10) {
    BuildFigure(testing::RoundSubjectMetrics(), m.figure);
    ASSERT_TRUE(m.motion.Allocate(frames, static_cast<std::uint32_t>(m.figure.JointCount())));
    m.motion.frameRate = 50.0;
    for (std::uint32_t f = 0; f < frames; ++f) {
        m.motion.rootPositions[f] = {10.0f * f, 95.0f, -3.0f};
        const Matrix4 bend = MatrixRotationZ(0.1f * f);
        m.motion.Rotation(f, kRightLowArm) = QuaternionRotationMatrix(bend);
    }
}

TEST(GltfExport, TheRestPoseStandsOnTheFigureLeftAtPlusXFacingPlusZ) {
    SmallMotion m;
    MakeSmallMotion(m);
    const GlbFile file = Parse(ExportGltf(m.figure, m.motion));
    const auto g = testing::GlobalMatrices(file, testing::StaticPoses(file));
    // glTF's asset faces +z with its left toward +x.
    EXPECT_GT(testing::NodePosition(g, kLeftHand).x(), 0.5);
    EXPECT_LT(testing::NodePosition(g, kRightHand).x(), -0.5);
    EXPECT_GT(testing::NodePosition(g, kLeftFootSite).z(), testing::NodePosition(g, kLeftFoot).z());
    // The root at the first frame's position, in metres.
    EXPECT_NEAR(testing::NodePosition(g, kHips).y(), 0.95, 1e-6);
    EXPECT_NEAR(testing::NodePosition(g, kHips).z(), 0.03, 1e-6);
}

TEST(GltfExport, TheSkinBindsTheRestPoseAndEveryBoneHasItsOwnName) {
    SmallMotion m;
    MakeSmallMotion(m);
    const GlbFile file = Parse(ExportGltf(m.figure, m.motion));
    const nlohmann::json& skin = file.json["skins"][0];
    ASSERT_EQ(skin["joints"].size(), kJointCount);
    // The rest pose with the root at the origin: each inverse bind matrix undoes its joint.
    std::vector<testing::GlbNodePose> rest = testing::StaticPoses(file);
    rest[kHips].translation.setZero();
    const auto g = testing::GlobalMatrices(file, rest);
    const std::vector<double> inverse =
        testing::ReadAccessor(file, skin["inverseBindMatrices"].get<int>());
    std::set<std::string> names;
    for (std::size_t j = 0; j < kJointCount; ++j) {
        const Eigen::Matrix4d ibm = Eigen::Map<const Eigen::Matrix4d>(&inverse[16 * j]);
        EXPECT_TRUE((ibm * g[j]).isIdentity(1e-6)) << "joint " << j;
        EXPECT_EQ(skin["joints"][j].get<std::size_t>(), j);
        names.insert(file.json["nodes"][j]["name"].get<std::string>());
    }
    EXPECT_EQ(names.size(), kJointCount);
    EXPECT_EQ(file.json["nodes"][kHeadSite]["name"], "HeadSite");
    EXPECT_EQ(file.json["nodes"][kLeftFootSite]["name"], "LeftFootSite");
    EXPECT_EQ(file.json["nodes"][kRightUpArm]["name"], "RightUpArm");
}

TEST(GltfExport, UnsolvedFramesGetNoKeyAndTheToolBridgesThem) {
    SmallMotion m;
    MakeSmallMotion(m);
    // Frames 3 to 5 unsolved, holding frame 2's pose as the motion does.
    std::vector<std::uint8_t> solved(10, 1);
    for (std::uint32_t f = 3; f <= 5; ++f) {
        solved[f] = 0;
        m.motion.rootPositions[f] = m.motion.rootPositions[2];
        m.motion.Rotation(f, kRightLowArm) = m.motion.Rotation(2, kRightLowArm);
    }
    const GlbFile file = Parse(ExportGltf(m.figure, m.motion, solved));
    const std::vector<double> times = KeyTimes(file);
    const std::vector<double> expected = {0.0, 0.02, 0.04, 0.12, 0.14, 0.16, 0.18};
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t k = 0; k < times.size(); ++k) {
        EXPECT_NEAR(times[k], expected[k], 1e-7);
    }
    // Halfway through the gap the root is halfway from frame 2 to frame 6, not held at frame 2.
    const auto g = testing::GlobalMatrices(file, GlbAnimation(file).PosesAt(4 / 50.0));
    EXPECT_NEAR(testing::NodePosition(g, kHips).x(), 0.4, 1e-6);
}

TEST(GltfExport, RotationKeysAreUnitAndTurnTheShortWay) {
    SmallMotion m;
    MakeSmallMotion(m, 6);
    // The same turn stored as q and -q in turn, and at twice its length.
    for (std::uint32_t f = 0; f < 6; ++f) {
        Quaternion& q = m.motion.Rotation(f, kLeftUpLeg);
        q = QuaternionRotationMatrix(MatrixRotationX(0.3f));
        const float s = f % 2 == 0 ? 2.0f : -1.0f;
        q = {s * q.x, s * q.y, s * q.z, s * q.w};
    }
    const GlbFile file = Parse(ExportGltf(m.figure, m.motion));
    const nlohmann::json& animation = file.json["animations"][0];
    bool found = false;
    for (const nlohmann::json& channel : animation["channels"]) {
        if (channel["target"]["node"] != kLeftUpLeg) {
            continue;
        }
        found = true;
        EXPECT_EQ(channel["target"]["path"], "rotation");
        const std::vector<double> keys = testing::ReadAccessor(
            file, animation["samplers"][channel["sampler"].get<int>()]["output"].get<int>());
        ASSERT_EQ(keys.size(), 24u);
        for (std::size_t k = 0; k < 6; ++k) {
            const Eigen::Vector4d q(keys[4 * k], keys[4 * k + 1], keys[4 * k + 2], keys[4 * k + 3]);
            EXPECT_NEAR(q.norm(), 1.0, 1e-6);
            if (k > 0) {
                const Eigen::Vector4d p(keys[4 * k - 4], keys[4 * k - 3], keys[4 * k - 2],
                                        keys[4 * k - 1]);
                EXPECT_GT(q.dot(p), 0.99) << "key " << k;
            }
        }
    }
    EXPECT_TRUE(found);
    // End sites move nothing and get no channel.
    for (const nlohmann::json& channel : animation["channels"]) {
        EXPECT_NE(channel["target"]["node"], kHeadSite);
    }
}

TEST(GltfExport, RefusesWhatItCannotExportAndWritesNoFile) {
    using Flags = std::vector<std::uint8_t>;
    struct Case {
        const char* what;
        void (*spoil)(SmallMotion& m, Flags& solved);
        const char* message;
    };
    const Case cases[] = {
        {"an empty motion", [](SmallMotion& m, Flags&) { m.motion.Clear(); },
         "There is no motion to export."},
        {"another skeleton",
         [](SmallMotion& m, Flags&) {
             m.motion.Allocate(10, 20);
             m.motion.frameRate = 50.0;
         },
         "The motion does not fit the skeleton: the skeleton has 24 joints and the motion 20."},
        {"no frame rate", [](SmallMotion& m, Flags&) { m.motion.frameRate = 0.0; },
         "The motion has no frame rate."},
        {"a position of no number",
         [](SmallMotion& m, Flags&) { m.motion.rootPositions[7].y = std::nanf(""); },
         "The motion's root position at frame 7 is no number."},
        {"short flags", [](SmallMotion&, Flags& solved) { solved.assign(9, 1); },
         "The solved flags cover 9 frames and the motion has 10."},
        {"nothing solved", [](SmallMotion&, Flags& solved) { solved.assign(10, 0); },
         "No frame of the motion was solved: there is nothing to export."},
    };
    for (const Case& c : cases) {
        SmallMotion m;
        MakeSmallMotion(m);
        std::vector<std::uint8_t> solved;
        c.spoil(m, solved);
        const std::string path = ::testing::TempDir() + "gltf_refused.glb";
        fs::remove(path);
        const Status written = WriteGltfFile(path, m.figure, m.motion, solved);
        EXPECT_FALSE(written) << c.what;
        EXPECT_EQ(written.Message(), c.message) << c.what;
        EXPECT_FALSE(fs::exists(path)) << c.what;
    }
}

// One triangle on the right forearm: vertex 0 split between the elbow and the wrist, vertex 1
// named twice for the same joint, vertex 2 on the hand.
GltfBody SmallBody() {
    GltfBody body;
    body.positions = {{-60, 140, 0}, {-70, 140, 0}, {-65, 145, 0}};
    body.normals = {{0, 0, -1}, {0, 0, -2}, {0, 0, 0}};
    body.joints = {{kRightLowArm, kRightHand, 0, 0},
                   {kRightLowArm, kRightLowArm, 0, 0},
                   {kRightHand, 0, 0, 0}};
    body.weights = {{0.25f, 0.25f, 0, 0}, {0.3f, 0.3f, 0, 0}, {1, 0, 0, 0}};
    body.indices = {0, 1, 2};
    body.parts = {{"Skin", 0, 3, {0.5f, 0.4f, 0.3f, 1.0f}, 0.7f}};
    return body;
}

TEST(GltfExport, BodyWeightsNameEachJointOnceAndSumToOne) {
    SmallMotion m;
    MakeSmallMotion(m);
    const GltfBody body = SmallBody();
    const GlbFile file = Parse(ExportGltf(m.figure, m.motion, {}, &body));
    const nlohmann::json& attributes = file.json["meshes"][0]["primitives"][0]["attributes"];
    const std::vector<double> joints = testing::ReadAccessor(file, attributes["JOINTS_0"]);
    const std::vector<double> weights = testing::ReadAccessor(file, attributes["WEIGHTS_0"]);
    const std::vector<double> expectedJoints = {
        kRightLowArm, kRightHand, 0, 0, kRightLowArm, 0, 0, 0, kRightHand, 0, 0, 0};
    const std::vector<double> expectedWeights = {0.5, 0.5, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(joints, expectedJoints);
    EXPECT_EQ(weights, expectedWeights);
    // Normals of unit length in glTF's frame; the one of no length becomes +y.
    const std::vector<double> normals = testing::ReadAccessor(file, attributes["NORMAL"]);
    EXPECT_EQ(normals, (std::vector<double>{0, 0, 1, 0, 0, 1, 0, 1, 0}));
    // The body node is a root of the scene, as a skinned mesh must be.
    EXPECT_EQ(file.json["scenes"][0]["nodes"], nlohmann::json::array({0, kJointCount}));
    EXPECT_EQ(file.json["nodes"][kJointCount]["skin"], 0);
}

TEST(GltfExport, RefusesAnInconsistentBody) {
    struct Case {
        const char* what;
        void (*spoil)(GltfBody& body);
        const char* why;
    };
    const Case cases[] = {
        {"a normal missing", [](GltfBody& b) { b.normals.pop_back(); },
         "its vertex arrays differ in length or are empty"},
        {"no vertices", [](GltfBody& b) { b = GltfBody{}; },
         "its vertex arrays differ in length or are empty"},
        {"a position of no number", [](GltfBody& b) { b.positions[1].x = INFINITY; },
         "a vertex's position is no number"},
        {"half a triangle", [](GltfBody& b) { b.indices.push_back(0); },
         "its indices do not make whole triangles"},
        {"an index past the vertices", [](GltfBody& b) { b.indices[2] = 3; },
         "a triangle names a vertex it does not have"},
        {"a part past the indices", [](GltfBody& b) { b.parts[0].indexCount = 6; },
         "a part does not cover whole triangles of the mesh"},
        {"a part cutting a triangle", [](GltfBody& b) { b.parts[0].firstIndex = 1; },
         "a part does not cover whole triangles of the mesh"},
        {"no triangle in any part", [](GltfBody& b) { b.parts[0].indexCount = 0; },
         "no part has a triangle"},
        {"a joint past the skeleton", [](GltfBody& b) { b.joints[2][0] = 24; },
         "a vertex is bound to a joint the skeleton does not have"},
        {"a negative weight", [](GltfBody& b) { b.weights[0][1] = -0.25f; },
         "a vertex has a weight that is negative or no number"},
        {"a weight of no number", [](GltfBody& b) { b.weights[1][0] = std::nanf(""); },
         "a vertex has a weight that is negative or no number"},
        {"no weight",
         [](GltfBody& b) {
             b.weights[2] = {0, 0, 0, 0};
         },
         "a vertex is bound to no joint"},
    };
    SmallMotion m;
    MakeSmallMotion(m);
    for (const Case& c : cases) {
        GltfBody body = SmallBody();
        c.spoil(body);
        const Result<std::string> glb = ExportGltf(m.figure, m.motion, {}, &body);
        EXPECT_FALSE(glb) << c.what;
        EXPECT_EQ(glb.Message(), std::string("The body mesh cannot be exported: ") + c.why + ".")
            << c.what;
    }
}

TEST(GltfExport, TheContainerPadsItsChunksToFourBytes) {
    const std::byte data[] = {std::byte{1}, std::byte{2}, std::byte{3}};
    const Result<std::string> glb = PackGlb("{\"a\":1}", data);
    ASSERT_TRUE(glb);
    const std::string& bytes = glb.Value();
    ASSERT_EQ(bytes.size(), 12u + 8 + 8 + 8 + 4);
    EXPECT_EQ(testing::GlbUint32(bytes, 8), bytes.size());
    EXPECT_EQ(testing::GlbUint32(bytes, 12), 8u);  // "{"a":1}" and one space
    EXPECT_EQ(bytes.substr(20, 8), "{\"a\":1} ");
    EXPECT_EQ(testing::GlbUint32(bytes, 28), 4u);  // three bytes and one zero
    EXPECT_EQ(bytes.substr(36), std::string("\1\2\3\0", 4));
    EXPECT_TRUE(testing::ParseGlb(bytes).has_value());
}

TEST(JsonWriter, EscapesWhatJsonStringsCannotHoldAndPlacesCommas) {
    EXPECT_EQ(JsonString("Left\"Hand\\\n\t\x01"), "\"Left\\\"Hand\\\\\\n\\t\\u0001\"");
    CJsonWriter json;
    json.BeginObject();
    json.Member("a", std::uint64_t{1});
    json.Key("b");
    json.BeginArray();
    json.Number(0.1);
    json.Number(static_cast<double>(0.1f));
    json.EndArray();
    json.Member("c", "x");
    json.EndObject();
    // A float is written so that it reads back as the same number.
    EXPECT_EQ(json.Text(), "{\"a\":1,\"b\":[0.1,0.10000000149011612],\"c\":\"x\"}");
    EXPECT_FALSE(nlohmann::json::parse(json.Text(), nullptr, false).is_discarded());
}

}  // namespace
}  // namespace kinovo
