#include "render/scene/skin_mesh.h"

#include <fstream>

#include "render/scene/skin_vertex_layout.h"
#include "render/skin/blend_weights.h"
#include "render/skin/body_fitting.h"
#include "render/skin/matrix_palette.h"
#include "render/skin/x_file_loader.h"

namespace kinovo {

CMesh::~CMesh() {
    CMesh::Unload();
}

void CMesh::Unload() {
    m_pMesh.reset();
    m_nMaterials = 0;
    m_pMaterials.clear();
}

HRESULT CMesh::Load(CGraphicsDevice* device, const std::string& fileName) {
    Unload();
    SkinMeshData data;
    if (!LoadXFile(fileName, data)) {
        return E_FAIL;
    }
    std::vector<AttributeRange> subsets;
    for (std::uint32_t i = 0; i < data.subsets.size(); ++i) {
        subsets.push_back({i, data.subsets[i].firstIndex / 3, data.subsets[i].indexCount / 3});
    }
    const HRESULT hr = CGraphicsMesh::Create(device, SkinVertexLayout(), data.vertices.data(),
                                             static_cast<std::uint32_t>(data.vertices.size()),
                                             data.indices, subsets, &m_pMesh);
    if (FAILED(hr)) {
        return hr;
    }
    m_pMaterials = std::move(data.materials);
    m_nMaterials = static_cast<std::uint32_t>(m_pMaterials.size());
    return S_OK;
}

namespace {

std::span<SkinVertex> Vertices(CGraphicsMesh& mesh, void* data) {
    return {static_cast<SkinVertex*>(data), mesh.GetNumVertices()};
}

}  // namespace

Status CSkinMesh::LoadSkin(const std::string& landmarkPath, const std::string& meshPath,
                           CGraphicsDevice* device) {
    std::ifstream landmarks(landmarkPath);
    if (!landmarks) {
        return Status::Failure(MessageId::bodyLandmarksUnreadable, landmarkPath);
    }
    // A skin bound to made-up landmarks would be worse than none: an incomplete file drops it,
    // and so does one that is not finite.
    if (const Status read = ReadLandmarks(landmarks, m_vLandmarks); !read) {
        return Status::Failure(MessageId::bodyLandmarksRefused, landmarkPath, read.GetMessage());
    }
    landmarks.close();
    if (FAILED(Load(device, meshPath))) {
        return Status::Failure(MessageId::bodyMeshUnusable, meshPath);
    }
    CopyRestVertices();
    return Status::Ok();
}

void CSkinMesh::CopyRestVertices() {
    const auto* vertices = static_cast<const SkinVertex*>(m_pMesh->GetVertexData());
    m_pRestVB.assign(vertices, vertices + m_pMesh->GetNumVertices());
}

bool CSkinMesh::AssignBlendWeights() {
    void* data = nullptr;
    if (!m_pMesh || FAILED(m_pMesh->LockVertexBuffer(&data))) {
        return false;
    }
    ::kinovo::AssignBlendWeights(m_vLandmarks, Vertices(*m_pMesh, data));
    m_pMesh->UnlockVertexBuffer();
    return true;
}

HRESULT CSkinMesh::FitToBody(const BodyMetrics& body) {
    void* data = nullptr;
    if (!m_pMesh || FAILED(m_pMesh->LockVertexBuffer(&data))) {
        return E_FAIL;
    }
    ::kinovo::FitToBody(m_vLandmarks, body, m_pRestVB, Vertices(*m_pMesh, data));
    m_pMesh->UnlockVertexBuffer();
    return S_OK;
}

void CSkinMesh::ComputeMatrixPalette(const CFigure& figure, std::span<Matrix4> palette) const {
    ::kinovo::ComputeMatrixPalette(figure, palette);
}

void CSkinMesh::Unload() {
    m_pRestVB.clear();
    CMesh::Unload();
}

}  // namespace kinovo
