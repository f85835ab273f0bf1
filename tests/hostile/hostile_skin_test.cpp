// Hostile landmark and body mesh files: a refused file leaves the landmarks as they were and the
// skin without a mesh; nothing is read past the data.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "render/skin/landmarks.h"
#include "render/skin/x_file_loader.h"

namespace kinovo {
namespace {

const std::string kCorpus = KINOVO_HOSTILE_CORPUS;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 777;
    for (char& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line + "\n";
    }
    return text;
}

TEST(HostileLandmarks, IncompleteFilesAreRefusedAndChangeNothing) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a file of 3 lines", ReadFile(kCorpus + "/landmarks_three_lines.txt")},
        {"an empty file", ""},
        {"NUL bytes", std::string(2048, '\0')},
        {"binary garbage", Garbage(4096)},
        {"fifteen lines", Lines(15, "1, 2, 3")},
        {"a line of two fields among sixteen", Lines(8, "1 2 3") + "4 5\n" + Lines(7, "1 2 3")},
        {"sixteen lines of separators only", Lines(16, " ,/\t ,,//")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Landmarks landmarks;
        landmarks.fill({7.0f, 8.0f, 9.0f});
        std::istringstream in(c.text);
        EXPECT_FALSE(ReadLandmarks(in, landmarks));
        for (const Vector3& p : landmarks) {
            EXPECT_EQ(std::make_tuple(p.x, p.y, p.z), std::make_tuple(7.0f, 8.0f, 9.0f));
        }
    }
}

TEST(HostileLandmarks, ValuesThatAreNotFiniteAreRefusedWithTheirLine) {
    // Each file is sixteen good lines but for one field; the message names its line and the field.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"nan", ReadFile(kCorpus + "/landmarks_nan.txt"),
         "gives a value that is not a finite number on line 10: \"nan\"."},
        {"1e400", ReadFile(kCorpus + "/landmarks_1e400.txt"),
         "gives a value that is not a finite number on line 14: \"1e400\"."},
        {"beyond a float's range", Lines(15, "1 2 3") + "1 2 -3.5e38\n",
         "gives a value that is not a finite number on line 16: \"-3.5e38\"."},
        {"an infinity in a CRLF line", "-inf, 2, 3\r\n" + Lines(15, "1 2 3"),
         "gives a value that is not a finite number on line 1: \"-inf\"."},
        {"NaN spelt otherwise", Lines(2, "1 2 3") + "1 NaN(7) 3\n" + Lines(13, "1 2 3"),
         "gives a value that is not a finite number on line 3: \"NaN(7)\"."},
        {"a control byte in the field quoted",
         Lines(4, "1 2 3") + "inf\x01 2 3\n" + Lines(11, "1 2 3"),
         "gives a value that is not a finite number on line 5: \"inf?\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Landmarks landmarks;
        landmarks.fill({7.0f, 8.0f, 9.0f});
        std::istringstream in(c.text);
        const Status read = ReadLandmarks(in, landmarks);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.Message(), c.message);
        for (const Vector3& p : landmarks) {
            EXPECT_EQ(std::make_tuple(p.x, p.y, p.z), std::make_tuple(7.0f, 8.0f, 9.0f));
        }
    }
}

TEST(HostileLandmarks, ExtremeLinesKeepLandmarkKOnLineK) {
    // Line 0 is 100 000 characters long: its first three fields count, the rest of it is skipped
    // and line 1 still gives landmark 1. CRLF ends and non-numbers ("abc" reads as atof reads it,
    // as 0) are read field by field; a value no float holds past the third field is not read.
    std::string text = "1.5 2.5 3.5" + std::string(100000, ' ') + "9 9 9\r\n";
    text += "-0, 1e30, abc, nan\r\n";
    text += Lines(14, "4/5/6\r");
    Landmarks landmarks;
    std::istringstream in(text);
    ASSERT_TRUE(ReadLandmarks(in, landmarks));
    EXPECT_EQ(std::make_tuple(landmarks[0].x, landmarks[0].y, landmarks[0].z),
              std::make_tuple(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(landmarks[1].x, 0.0f);
    EXPECT_EQ(landmarks[1].y, 1e30f);
    EXPECT_EQ(landmarks[1].z, 0.0f);
    EXPECT_EQ(std::make_tuple(landmarks[15].x, landmarks[15].y, landmarks[15].z),
              std::make_tuple(4.0f, 5.0f, 6.0f));
}

TEST(HostileBodyMesh, BrokenFilesLeaveTheSkinWithoutAMesh) {
    const std::string kMeshWithoutMaterials =
        "Mesh Q {\n 3;\n 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;;\n 1;\n 3;0,1,2;;\n "
        "MeshMaterialList { 1; 1; 0;; }\n}\n";
    const std::string tetra = ReadFile(kCorpus + "/../../../fuzz/corpus/xfile/tetrahedron.x");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no faces", ReadFile(kCorpus + "/x_no_faces.x")},
        {"an index out of range", ReadFile(kCorpus + "/x_index_out_of_range.x")},
        {"an empty file", ""},
        {"NUL bytes", std::string(4096, '\0')},
        {"NUL bytes after the header", "xof 0303txt 0032\n" + std::string(4096, '\0')},
        {"binary garbage", Garbage(1 << 16)},
        {"binary garbage after the header", "xof 0303txt 0032\n" + Garbage(1 << 16)},
        {"a mesh cut at every tenth byte", tetra.substr(0, tetra.size() / 10)},
        {"unbalanced braces", "xof 0303txt 0032\n" + std::string(10000, '{')},
        // Found by the fuzzer: the material list declares one material and holds none, or holds
        // an object that is not a material; the mesh reader used to read past its materials.
        {"a material list without its materials",
         ReadFile(kCorpus + "/../../../fuzz/corpus/xfile/material_list_without_materials.x")},
        {"a material list with a misspelled material",
         "xof 0303txt 0032\nMesh Q {\n 3;\n 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;;\n 1;\n "
         "3;0,1,2;;\n MeshMaterialList { 1; 1; 0;; Materi_l Grey { 0.5;0.5;0.5;1.0;; 1.0; "
         "0.0;0.0;0.0;; 0.0;0.0;0.0;; } }\n}\n"},
        // Found by the fuzzer: Assimp crashed on a mesh without faces that has a material list.
        {"a mesh without faces with a material list",
         "xof 0303txt 0032\nMesh Q {\n 3;\n 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;;\n 0;\n "
         "MeshMaterialList { 1; 1; 0;; Material Grey { 0.5;0.5;0.5;1.0;; 1.0; "
         "0.0;0.0;0.0;; 0.0;0.0;0.0;; } }\n}\n"},
        // Found by the fuzzer, each a place where Assimp reads the text otherwise than a plain
        // tokenizer. Vertex numbers without a decimal point ("0,2" is one number to Assimp): it
        // read the faces apart into faces of fewer than three corners, and its triangulation
        // aborted the process.
        {"faces read apart", ReadFile(kCorpus + "/x_faces_read_apart.x")},
        // A template ends at its first closing brace for Assimp, and a GUID is not one token to
        // it: both hid a mesh with an empty material list from the check.
        {"a template with a brace of its own",
         "xof 0303txt 0032\ntemplate T { <3D82AB43-62DA-11cf-AB39-0020AF71E433> FLOAT{ x; }\n" +
             kMeshWithoutMaterials + "}\n"},
        // Assimp takes a GUID or string for an object's name, and a stray comma in a material
        // list for an unknown object that hides the next material.
        {"normals named by a GUID with an index out of range",
         "xof 0303txt 0032\nMesh Q {\n 3;\n 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;;\n 1;\n "
         "3;0,1,2;;\n MeshNormals <n> { 1; 0.0;0.0;1.0;; 1; 3;0,0,900000;; }\n}\n"},
        {"a stray comma before the only material",
         "xof 0303txt 0032\nMesh Q {\n 3;\n 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;;\n 1;\n "
         "3;0,1,2;;\n MeshMaterialList { 1; 1; 0;;, Material Grey { 0.5;0.5;0.5;1.0;; 8.0; "
         "0.0;0.0;0.0;; 0.0;0.0;0.0;; } }\n}\n"},
        {"a GUID holding a brace",
         "xof 0303txt 0032\ntemplate T { <a }\n" + kMeshWithoutMaterials + "> {} }\n"},
        {"a vertex count of 2^32 - 1",
         "xof 0303txt 0032\nMesh M {\n 4294967295;\n 0.0;0.0;0.0;;\n 1;\n 3;0,0,0;;\n}\n"},
    };
    ASSERT_FALSE(tetra.empty());
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = ::testing::TempDir() + "/hostile" + std::to_string(n++) + ".x";
        std::ofstream(path, std::ios::binary) << c.text;
        SkinMeshData mesh;
        mesh.vertices.resize(3);
        mesh.indices = {0, 1, 2};
        EXPECT_FALSE(LoadXFile(path, mesh));
        EXPECT_TRUE(mesh.vertices.empty() && mesh.indices.empty() && mesh.subsets.empty() &&
                    mesh.materials.empty());
    }
}

}  // namespace
}  // namespace kinovo
