#include "render/skin/x_file_loader.h"

#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "render/skin/mesh_normals.h"
#include "render/skin/x_file_check.h"

namespace kinovo {
namespace {

constexpr unsigned kPostProcessFlags = aiProcess_ConvertToLeftHanded | aiProcess_Triangulate |
                                       aiProcess_JoinIdenticalVertices |
                                       aiProcess_ValidateDataStructure;

// Every mesh as the importer read it has vertices and faces, and every face at least three
// indices, all inside its vertices. The importer's reading of a hostile file can differ from the
// text check's (it reads integers where floats belong in its own way) and leave faces of fewer
// corners, on which the triangulation step aborts the process.
bool HasWholePolygons(const aiScene& scene) {
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (!mesh || !mesh->mVertices || mesh->mNumVertices == 0 || !mesh->mFaces ||
            mesh->mNumFaces == 0) {
            return false;
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices < 3 || !face.mIndices) {
                return false;
            }
            for (unsigned k = 0; k < face.mNumIndices; ++k) {
                if (face.mIndices[k] >= mesh->mNumVertices) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

struct MeshInstance {
    const aiMesh* mesh;
    aiMatrix4x4 transform;
};

void CollectInstances(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent,
                      std::vector<MeshInstance>& out) {
    const aiMatrix4x4 transform = parent * node.mTransformation;
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        if (node.mMeshes[i] < scene.mNumMeshes) {
            out.push_back({scene.mMeshes[node.mMeshes[i]], transform});
        }
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
        CollectInstances(scene, *node.mChildren[i], transform, out);
    }
}

ColorValue MaterialColor(const aiMaterial& material, const char* key, unsigned type, unsigned index,
                         const ColorValue& fallback) {
    aiColor4D c;
    if (material.Get(key, type, index, c) != AI_SUCCESS) {
        return fallback;
    }
    return {c.r, c.g, c.b, c.a};
}

SkinMaterial ConvertMaterial(const aiMaterial& material) {
    SkinMaterial m;
    m.diffuse = MaterialColor(material, AI_MATKEY_COLOR_DIFFUSE, {1, 1, 1, 1});
    m.specular = MaterialColor(material, AI_MATKEY_COLOR_SPECULAR, {0, 0, 0, 1});
    m.emissive = MaterialColor(material, AI_MATKEY_COLOR_EMISSIVE, {0, 0, 0, 1});
    float power = 0.0f;
    if (material.Get(AI_MATKEY_SHININESS, power) == AI_SUCCESS) {
        m.power = power;
    }
    // The file has no ambient colour; the body is lit with its diffuse colour as ambient.
    m.ambient = m.diffuse;
    return m;
}

// Appends one piece of the mesh; false when it holds an index outside its vertices.
bool AppendInstance(const MeshInstance& instance, SkinMeshData& out) {
    const aiMesh& mesh = *instance.mesh;
    if (out.vertices.size() + mesh.mNumVertices > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) {
            continue;  // points and lines left by a degenerate polygon draw nothing
        }
        for (unsigned k = 0; k < 3; ++k) {
            if (face.mIndices[k] >= mesh.mNumVertices) {
                return false;
            }
            out.indices.push_back(base + face.mIndices[k]);
        }
    }
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        const aiVector3D p = instance.transform * mesh.mVertices[i];
        SkinVertex v{};
        v.position = {p.x, p.y, p.z};
        if (mesh.HasTextureCoords(0)) {
            v.texCoord[0] = mesh.mTextureCoords[0][i].x;
            v.texCoord[1] = mesh.mTextureCoords[0][i].y;
        }
        out.vertices.push_back(v);
    }
    return true;
}

bool Convert(const aiScene& scene, SkinMeshData& out) {
    if (!scene.mRootNode) {
        return false;
    }
    std::vector<MeshInstance> instances;
    CollectInstances(scene, *scene.mRootNode, aiMatrix4x4(), instances);
    for (unsigned m = 0; m < scene.mNumMaterials; ++m) {
        SkinSubset subset;
        subset.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        for (const MeshInstance& instance : instances) {
            if (instance.mesh->mMaterialIndex == m && !AppendInstance(instance, out)) {
                return false;
            }
        }
        subset.indexCount = static_cast<std::uint32_t>(out.indices.size()) - subset.firstIndex;
        out.subsets.push_back(subset);
        out.materials.push_back(ConvertMaterial(*scene.mMaterials[m]));
    }
    return !out.indices.empty();
}

}  // namespace

bool LoadXFile(const std::string& path, SkinMeshData& mesh) {
    mesh = SkinMeshData{};
    std::string text;
    if (!ReadWholeFile(path, text) || !CheckXFileText(text)) {
        return false;
    }
    Assimp::Importer importer;
    // Read first, look at the polygons, and only then run the post-processing steps on them.
    const aiScene* scene = importer.ReadFileFromMemory(text.data(), text.size(), 0, "x");
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || !HasWholePolygons(*scene)) {
        return false;
    }
    scene = importer.ApplyPostProcessing(kPostProcessFlags);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0) {
        return false;
    }
    SkinMeshData loaded;
    if (!Convert(*scene, loaded)) {
        return false;
    }
    ComputeSmoothNormals(loaded.vertices, loaded.indices);
    mesh = std::move(loaded);
    return true;
}

}  // namespace kinovo
