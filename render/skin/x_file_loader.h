// Reading the body mesh file ("low.x", DirectX text format) into SkinMeshData with Assimp.
//
// Assimp's X importer turns the file right-handed on its own (z negated, winding reversed);
// aiProcess_ConvertToLeftHanded undoes that, so the vertices keep the file's own coordinates and
// its faces their winding: clockwise front faces in our left-handed frame, as the file was
// written. Triangulate splits polygons, JoinIdenticalVertices merges the corners the importer
// duplicates per face (within one material). The importer splits the mesh per material; the
// pieces are gathered into one vertex and index array with one subset per material, in the
// file's material order, a material without faces giving an empty subset. Positions are taken
// through the frame hierarchy's transforms. Normals are computed from the faces (any normals in
// the file are ignored), ambient colours are set equal to the diffuse ones, blend weights and
// indices are zero until the binding writes them, and the colour element stays zero.
//
// Only the text format is read, and only after CheckXFileText has found its indices sound: a
// broken file is refused, never handed to code that would read outside its arrays. The polygons
// the importer read are checked again before its post-processing steps run on them.
#pragma once

#include <string>

#include "render/skin/skin_mesh_data.h"

namespace kinovo {

// Replaces mesh with the file's content. False, leaving mesh empty, for a missing or unreadable
// file, a binary or compressed X file, a broken one, or one without a single triangle.
bool LoadXFile(const std::string& path, SkinMeshData& mesh);

}  // namespace kinovo
