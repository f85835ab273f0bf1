// The skin's landmark file as the scene reads it: a refused file leaves the body out with a
// message naming the file, and the line where a value is not a finite number.
#include <gtest/gtest.h>

#include <string>

#include "render/scene/skin_mesh.h"

namespace kinovo {
namespace {

const std::string kCorpus = KINOVO_HOSTILE_CORPUS;

TEST(SkinMesh, ARefusedLandmarkFileLeavesTheBodyOutAndSaysWhere) {
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {kCorpus + "/landmarks_nan.txt",
         "The body is left out: the landmark file \"" + kCorpus +
             "/landmarks_nan.txt\" gives a value that is not a finite number on line 10: \"nan\"."},
        {kCorpus + "/landmarks_three_lines.txt",
         "The body is left out: the landmark file \"" + kCorpus +
             "/landmarks_three_lines.txt\" does not hold the sixteen landmarks."},
    };
    for (const auto& c : cases) {
        CSkinMesh skin;
        const Status loaded = skin.LoadSkin(c.file, "unused.x", nullptr);
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.Message(), c.message);
        EXPECT_FALSE(skin.HasMesh());
    }
}

}  // namespace
}  // namespace kinovo
