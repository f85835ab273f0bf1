#include "core/io/gltf_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/io/gltf_frame.h"

namespace kinovo {

namespace {

// why: the fault, one of the gltfBody... messages.
Status Inconsistent(MessageId why) {
    return Status::Failure(MessageId::gltfBodyUnusable, MakeMessage(why));
}

Status CheckBody(const GltfBody& body, std::size_t jointCount) {
    const std::size_t n = body.positions.size();
    if (n == 0 || body.normals.size() != n || body.joints.size() != n || body.weights.size() != n) {
        return Inconsistent(MessageId::gltfBodyArrays);
    }
    for (std::size_t v = 0; v < n; ++v) {
        const Vector3& p = body.positions[v];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return Inconsistent(MessageId::gltfBodyPosition);
        }
    }
    if (body.indices.size() % 3 != 0) {
        return Inconsistent(MessageId::gltfBodyIndices);
    }
    for (const std::uint32_t index : body.indices) {
        if (index >= n) {
            return Inconsistent(MessageId::gltfBodyTriangleVertex);
        }
    }
    bool anyTriangle = false;
    for (const GltfBodyPart& part : body.parts) {
        if (part.firstIndex % 3 != 0 || part.indexCount % 3 != 0 ||
            part.firstIndex > body.indices.size() ||
            part.indexCount > body.indices.size() - part.firstIndex) {
            return Inconsistent(MessageId::gltfBodyPart);
        }
        anyTriangle = anyTriangle || part.indexCount > 0;
    }
    if (!anyTriangle) {
        return Inconsistent(MessageId::gltfBodyNoTriangle);
    }
    for (std::size_t v = 0; v < n; ++v) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            const float w = body.weights[v][k];
            if (!(w >= 0.0f) || !std::isfinite(w)) {
                return Inconsistent(MessageId::gltfBodyWeight);
            }
            if (w > 0.0f && body.joints[v][k] >= jointCount) {
                return Inconsistent(MessageId::gltfBodyJoint);
            }
            sum += w;
        }
        if (!(sum > 0.0)) {
            return Inconsistent(MessageId::gltfBodyUnbound);
        }
    }
    return Status::Ok();
}

std::vector<float> Points(const std::vector<Vector3>& positions) {
    std::vector<float> values;
    values.reserve(positions.size() * 3);
    for (const Vector3& p : positions) {
        for (const double c : GltfPoint(p)) {
            values.push_back(static_cast<float>(c));
        }
    }
    return values;
}

// Unit normals in glTF's frame. A normal of zero length belongs to a vertex of no triangle with
// an area, which it lights nothing on; it becomes +y, since glTF wants every normal of unit
// length.
std::vector<float> Normals(const std::vector<Vector3>& normals) {
    std::vector<float> values;
    values.reserve(normals.size() * 3);
    for (const Vector3& n : normals) {
        std::array<double, 3> d = GltfDirection(n);
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (!(length > 0.0) || !std::isfinite(length)) {
            d = {0.0, 1.0, 0.0};
        } else {
            for (double& c : d) {
                c /= length;
            }
        }
        for (const double c : d) {
            values.push_back(static_cast<float>(c));
        }
    }
    return values;
}

// Joints and weights with each joint once (two slots on one joint add up), zero weights on joint
// 0, and the weights scaled to a sum of 1.
void Influences(const GltfBody& body, std::vector<std::uint8_t>& joints,
                std::vector<float>& weights) {
    joints.assign(body.positions.size() * 4, 0);
    weights.assign(body.positions.size() * 4, 0.0f);
    for (std::size_t v = 0; v < body.positions.size(); ++v) {
        std::array<std::uint8_t, 4> joint{};
        std::array<double, 4> weight{};
        int used = 0;
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double w = body.weights[v][k];
            if (!(w > 0.0)) {
                continue;
            }
            sum += w;
            const auto same = std::find(joint.begin(), joint.begin() + used, body.joints[v][k]);
            if (same != joint.begin() + used) {
                weight[same - joint.begin()] += w;
            } else {
                joint[used] = body.joints[v][k];
                weight[used++] = w;
            }
        }
        for (int k = 0; k < used; ++k) {
            joints[v * 4 + k] = joint[k];
            weights[v * 4 + k] = static_cast<float>(weight[k] / sum);
        }
    }
}

// The part's triangles with two corners swapped: the mirror turned their winding round.
std::vector<std::uint32_t> MirroredTriangles(const GltfBody& body, const GltfBodyPart& part) {
    std::vector<std::uint32_t> indices(body.indices.begin() + part.firstIndex,
                                       body.indices.begin() + part.firstIndex + part.indexCount);
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        std::swap(indices[t + 1], indices[t + 2]);
    }
    return indices;
}

}  // namespace

Result<GltfMeshAccessors> AddBodyMesh(CGltfBuffer& buffer, const GltfBody& body,
                                      std::size_t jointCount) {
    if (Status checked = CheckBody(body, jointCount); !checked) {
        return checked;
    }
    GltfMeshAccessors mesh;
    // Positions need their bounds: viewers place and cull the mesh by them.
    mesh.positions = buffer.AddFloats(Points(body.positions), 3, GltfTarget::kVertices, true);
    mesh.normals = buffer.AddFloats(Normals(body.normals), 3, GltfTarget::kVertices, false);
    std::vector<std::uint8_t> joints;
    std::vector<float> weights;
    Influences(body, joints, weights);
    mesh.joints = buffer.AddUnsignedBytes(joints, 4, GltfTarget::kVertices);
    mesh.weights = buffer.AddFloats(weights, 4, GltfTarget::kVertices, false);
    for (std::size_t p = 0; p < body.parts.size(); ++p) {
        if (body.parts[p].indexCount > 0) {
            mesh.primitives.push_back(
                {buffer.AddIndices(MirroredTriangles(body, body.parts[p])), p});
        }
    }
    return mesh;
}

namespace {

float Unit(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
}

void WriteMaterial(CJsonWriter& json, const GltfBodyPart& part) {
    json.BeginObject();
    json.Member("name", part.name);
    json.Key("pbrMetallicRoughness");
    json.BeginObject();
    json.Key("baseColorFactor");
    json.BeginArray();
    for (const float c : part.baseColor) {
        json.Number(double{Unit(c)});
    }
    json.EndArray();
    // Skin and cloth are no metal; glTF's default of 1 would make them one.
    json.Member("metallicFactor", 0.0);
    json.Member("roughnessFactor", double{Unit(part.roughness)});
    json.EndObject();
    if (Unit(part.baseColor[3]) < 1.0f) {
        json.Member("alphaMode", "BLEND");
    }
    json.EndObject();
}

}  // namespace

void WriteBodyMesh(CJsonWriter& json, const GltfBody& body, const GltfMeshAccessors& mesh) {
    json.Key("meshes");
    json.BeginArray();
    json.BeginObject();
    json.Member("name", "Body");
    json.Key("primitives");
    json.BeginArray();
    for (const GltfMeshAccessors::Primitive& primitive : mesh.primitives) {
        json.BeginObject();
        json.Key("attributes");
        json.BeginObject();
        json.Member("POSITION", mesh.positions);
        json.Member("NORMAL", mesh.normals);
        json.Member("JOINTS_0", mesh.joints);
        json.Member("WEIGHTS_0", mesh.weights);
        json.EndObject();
        json.Member("indices", primitive.indices);
        json.Member("material", static_cast<std::uint32_t>(primitive.part));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.EndArray();

    json.Key("materials");
    json.BeginArray();
    for (const GltfBodyPart& part : body.parts) {
        WriteMaterial(json, part);
    }
    json.EndArray();
}

}  // namespace kinovo
