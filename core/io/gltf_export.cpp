#include "core/io/gltf_export.h"

#include <cmath>
#include <new>
#include <optional>
#include <vector>

#include "core/io/atomic_file.h"
#include "core/io/glb_container.h"
#include "core/io/gltf_animation.h"
#include "core/io/gltf_buffer.h"
#include "core/io/gltf_frame.h"
#include "core/io/gltf_mesh.h"
#include "core/io/gltf_skeleton.h"
#include "core/io/json_writer.h"

#ifndef KINOVO_VERSION
#define KINOVO_VERSION "unknown"
#endif

namespace kinovo {

namespace {

Status CheckMotion(const CFigure& figure, const CMotionData& motion,
                   std::span<const std::uint8_t> solved) {
    if (!figure.root || figure.JointCount() == 0 || motion.IsEmpty() || motion.frameCount == 0) {
        return Status::Failure(MessageId::gltfNoMotion);
    }
    if (figure.JointCount() != motion.jointCount ||
        motion.rotations.size() != std::size_t{motion.frameCount} * motion.jointCount ||
        motion.rootPositions.size() != motion.frameCount) {
        return Status::Failure(MessageId::gltfMotionMismatch, figure.JointCount(),
                               motion.jointCount);
    }
    if (!(motion.frameRate > 0.0) || !std::isfinite(motion.frameRate)) {
        return Status::Failure(MessageId::gltfNoFrameRate);
    }
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        const Vector3& p = motion.rootPositions[f];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return Status::Failure(MessageId::gltfRootNotNumber, f);
        }
    }
    if (!solved.empty() && solved.size() != motion.frameCount) {
        return Status::Failure(MessageId::gltfSolvedFlags, solved.size(), motion.frameCount);
    }
    return Status::Ok();
}

// The bytes the motion's keys take, so the buffer is sized once.
std::size_t MotionBytes(const std::vector<GltfJoint>& joints, std::size_t keys) {
    std::size_t rotating = 0;
    for (const GltfJoint& joint : joints) {
        rotating += joint.rotates ? 1 : 0;
    }
    return keys * sizeof(float) * (1 + 3 + 4 * rotating);
}

void WriteTriple(CJsonWriter& json, const char* key, const std::array<double, 3>& v) {
    json.Key(key);
    json.BeginArray();
    for (const double c : v) {
        json.Number(double{static_cast<float>(c)});
    }
    json.EndArray();
}

// Node j for joint j: the rest pose, the root at firstRoot (its offset and first kept position).
void WriteJointNodes(CJsonWriter& json, const CFigure& figure, const std::vector<GltfJoint>& joints,
                     const Vector3& firstRoot) {
    for (std::size_t j = 0; j < joints.size(); ++j) {
        json.BeginObject();
        json.Member("name", joints[j].name);
        WriteTriple(json, "translation", GltfPoint(j == 0 ? firstRoot : figure.joints[j]->offset));
        if (!joints[j].children.empty()) {
            json.Key("children");
            json.BeginArray();
            for (const std::size_t child : joints[j].children) {
                json.Number(std::uint64_t{child});
            }
            json.EndArray();
        }
        json.EndObject();
    }
}

// The inverse bind matrix of every joint: the rest pose with the root at the origin, where the
// body's vertices are given. Rest rotations are the identity, so each is a translation, written
// column-major as glTF's matrices are.
std::uint32_t AddInverseBindMatrices(CGltfBuffer& buffer, const std::vector<GltfJoint>& joints) {
    std::vector<float> matrices;
    matrices.reserve(joints.size() * 16);
    for (const GltfJoint& joint : joints) {
        const std::array<double, 3> p = GltfPoint(joint.restPosition);
        const float column[16] = {1,
                                  0,
                                  0,
                                  0,
                                  0,
                                  1,
                                  0,
                                  0,
                                  0,
                                  0,
                                  1,
                                  0,
                                  static_cast<float>(-p[0]),
                                  static_cast<float>(-p[1]),
                                  static_cast<float>(-p[2]),
                                  1};
        matrices.insert(matrices.end(), column, column + 16);
    }
    return buffer.AddFloats(matrices, 16, GltfTarget::kNone, false);
}

void WriteSkin(CJsonWriter& json, std::size_t jointCount, std::uint32_t inverseBindMatrices) {
    json.Key("skins");
    json.BeginArray();
    json.BeginObject();
    json.Member("name", "Skeleton");
    json.Member("inverseBindMatrices", inverseBindMatrices);
    json.Member("skeleton", std::uint64_t{0});
    json.Key("joints");
    json.BeginArray();
    for (std::size_t j = 0; j < jointCount; ++j) {
        json.Number(std::uint64_t{j});
    }
    json.EndArray();
    json.EndObject();
    json.EndArray();
}

// The asset's header and the one scene: the root joint's node and, with a body, the body's node
// (node jointCount).
void WriteAssetAndScene(CJsonWriter& json, std::size_t jointCount, bool withBody) {
    json.Key("asset");
    json.BeginObject();
    json.Member("version", "2.0");
    json.Member("generator", "Kinovo " KINOVO_VERSION);
    json.EndObject();
    json.Member("scene", std::uint64_t{0});
    json.Key("scenes");
    json.BeginArray();
    json.BeginObject();
    json.Key("nodes");
    json.BeginArray();
    json.Number(std::uint64_t{0});
    if (withBody) {
        json.Number(std::uint64_t{jointCount});
    }
    json.EndArray();
    json.EndObject();
    json.EndArray();
}

// A skinned mesh is placed by its joints alone, so its node carries no transform and stays at
// the scene's root, where glTF wants it.
void WriteBodyNode(CJsonWriter& json) {
    json.BeginObject();
    json.Member("name", "Body");
    json.Member("mesh", std::uint64_t{0});
    json.Member("skin", std::uint64_t{0});
    json.EndObject();
}

Result<std::string> BuildGlb(const CFigure& figure, const CMotionData& motion,
                             std::span<const std::uint8_t> solved, const GltfBody* body) {
    const std::vector<GltfJoint> joints = DescribeJoints(figure);
    const std::vector<std::uint32_t> frames = KeyedFrames(motion.frameCount, solved);
    if (frames.empty()) {
        return Status::Failure(MessageId::gltfNothingSolved);
    }
    CGltfBuffer buffer;
    buffer.Reserve(MotionBytes(joints, frames.size()) + joints.size() * 64 +
                   (body ? body->positions.size() * 60 + body->indices.size() * 4 : 0));
    const std::uint32_t inverseBindMatrices = AddInverseBindMatrices(buffer, joints);
    Result<GltfMotionAccessors> keys = AddMotionKeys(buffer, joints, *figure.root, motion, frames);
    if (!keys) {
        return keys.GetStatus();
    }
    std::optional<GltfMeshAccessors> mesh;
    if (body != nullptr) {
        Result<GltfMeshAccessors> added = AddBodyMesh(buffer, *body, joints.size());
        if (!added) {
            return added.GetStatus();
        }
        mesh = std::move(added).Value();
    }

    CJsonWriter json;
    json.BeginObject();
    WriteAssetAndScene(json, joints.size(), mesh.has_value());
    json.Key("nodes");
    json.BeginArray();
    WriteJointNodes(json, figure, joints,
                    figure.root->offset + motion.rootPositions[frames.front()]);
    if (mesh) {
        WriteBodyNode(json);
    }
    json.EndArray();
    if (mesh) {
        WriteBodyMesh(json, *body, *mesh);
    }
    WriteSkin(json, joints.size(), inverseBindMatrices);
    WriteAnimations(json, keys.Value());
    buffer.WriteJson(json);
    json.EndObject();

    return PackGlb(json.Text(), buffer.Bytes());
}

}  // namespace

Result<std::string> ExportGltf(const CFigure& figure, const CMotionData& motion,
                               std::span<const std::uint8_t> solved, const GltfBody* body) {
    if (Status checked = CheckMotion(figure, motion, solved); !checked) {
        return checked;
    }
    try {
        return BuildGlb(figure, motion, solved, body);
    } catch (const std::bad_alloc&) {
        return Status::Failure(MessageId::gltfOutOfMemory);
    }
}

Status WriteGltfFile(const std::string& path, const CFigure& figure, const CMotionData& motion,
                     std::span<const std::uint8_t> solved, const GltfBody* body) {
    Result<std::string> glb = ExportGltf(figure, motion, solved, body);
    if (!glb) {
        return glb.GetStatus();
    }
    return WriteFileAtomically(path, glb.Value());
}

}  // namespace kinovo
