#include "render/export/gltf_body_mesh.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "render/skin/blend_weights.h"
#include "render/skin/body_fitting.h"
#include "render/skin/landmarks.h"
#include "render/skin/mesh_normals.h"
#include "render/skin/x_file_loader.h"

namespace kinovo {

float SrgbToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

namespace {

// The specular power of the body's materials as glTF's roughness: a Blinn-Phong exponent n
// matches a microfacet distribution of alpha = sqrt(2 / (n + 2)), and glTF's roughness is the
// square root of alpha.
float RoughnessFromPower(float power) {
    return static_cast<float>(std::pow(2.0 / (std::max(power, 0.0f) + 2.0), 0.25));
}

}  // namespace

GltfBody GltfBodyFromSkin(const SkinMeshData& mesh) {
    GltfBody body;
    body.positions.reserve(mesh.vertices.size());
    for (const SkinVertex& v : mesh.vertices) {
        body.positions.push_back(v.position);
        body.normals.push_back(v.normal);
        std::array<std::uint8_t, 4> joints{};
        std::array<float, 4> weights{};
        for (int k = 0; k < 4; ++k) {
            const std::uint8_t slot = v.blendIndices[k];
            joints[k] =
                static_cast<std::uint8_t>(slot < kPaletteSlotCount ? kSlotJoints[slot] : kHips);
            weights[k] = v.blendWeights[k];
        }
        body.joints.push_back(joints);
        body.weights.push_back(weights);
    }
    body.indices = mesh.indices;
    for (std::size_t i = 0; i < mesh.subsets.size(); ++i) {
        GltfBodyPart part;
        part.name = "Body material " + std::to_string(i + 1);
        part.firstIndex = mesh.subsets[i].firstIndex;
        part.indexCount = mesh.subsets[i].indexCount;
        if (i < mesh.materials.size()) {
            const SkinMaterial& m = mesh.materials[i];
            part.baseColor = {SrgbToLinear(m.diffuse.r), SrgbToLinear(m.diffuse.g),
                              SrgbToLinear(m.diffuse.b), std::clamp(m.diffuse.a, 0.0f, 1.0f)};
            part.roughness = RoughnessFromPower(m.power);
        }
        body.parts.push_back(part);
    }
    return body;
}

Result<GltfBody> LoadGltfBody(const BodyFiles& files, const BodyMetrics& metrics) {
    if (metrics.IsZero()) {
        return Status::Failure(MessageId::bodyNotMeasured);
    }
    Landmarks landmarks{};
    std::ifstream landmarkFile(files.landmarks);
    if (!landmarkFile) {
        return Status::Failure(MessageId::bodyLandmarksUnreadable, files.landmarks);
    }
    if (const Status read = ReadLandmarks(landmarkFile, landmarks); !read) {
        return Status::Failure(MessageId::bodyLandmarksRefused, files.landmarks, read.GetMessage());
    }
    SkinMeshData mesh;
    if (!LoadXFile(files.mesh, mesh)) {
        return Status::Failure(MessageId::bodyMeshUnusable, files.mesh);
    }
    AssignBlendWeights(landmarks, mesh.vertices);
    const std::vector<SkinVertex> rest = mesh.vertices;
    FitToBody(landmarks, metrics, rest, mesh.vertices);
    // The fitted shape's own normals: fitting stretches segments, which turns their surfaces.
    ComputeSmoothNormals(mesh.vertices, mesh.indices);
    return GltfBodyFromSkin(mesh);
}

}  // namespace kinovo
