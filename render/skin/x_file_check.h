// A structural check of a DirectX text mesh file before Assimp reads it. Assimp's X importer trusts
// the indices it reads: a face index equal to the vertex count, a normal index past the normals or
// a skin weight on a vertex that does not exist makes it read or write outside its arrays. The
// check walks the data objects of the text format (templates skipped, comments and the ',' ';'
// separators ignored) and accepts the file only when, in every Mesh, each face has at least three
// indices, all below the vertex count, every normal index lies below the normal count, every
// material index below the material count and every skin weight names an existing vertex, and the
// data of these objects is complete. Objects it does not know are only matched brace for brace.
// Where Assimp reads the text differently from a plain tokenizer, the check refuses what the two
// could read apart: vertex and normal numbers without a decimal point, a template with a brace
// inside, a quoted string or GUID holding a brace, a stray comma among a list's materials. A
// GUID or string before an object's brace is taken for its name, as Assimp takes it.
#pragma once

#include <string_view>

namespace kinovo {

// text: the whole file, header included. False for a header other than "xof " with the text
// format ("txt "), or for any of the faults above.
bool CheckXFileText(std::string_view text);

}  // namespace kinovo
