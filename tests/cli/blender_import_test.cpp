// The exported BVH file in a real animation tool: when Blender is installed, it imports the file
// and its hands and feet must stand where the reconstruction put them. Where Blender is absent the
// test says so and is skipped.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace kinovo {
namespace {

bool HaveBlender() {
    return std::system("command -v blender >/dev/null 2>&1") == 0;
}

std::string RunAndRead(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

using Key = std::tuple<int, std::string>;  // frame, joint name
struct Point {
    double x, y, z;
};

TEST(BlenderImport, HandsAndFeetStandWhereTheReconstructionPutThem) {
    if (!HaveBlender()) {
        GTEST_SKIP() << "Blender is not installed: the import into it is not checked here";
    }
    const std::string dir = ::testing::TempDir();
    const std::string bvh = dir + "blender_take.bvh";
    const std::string csv = dir + "blender_take.csv";
    ASSERT_EQ(std::system((std::string(KINOVO_SOLVE_PATH) + " 130 --bvh " + bvh + " --joints " +
                           csv + " >/dev/null")
                              .c_str()),
              0);

    const int frames[] = {0, 500, 1200, 1899};
    const std::map<int, std::string> joints = {
        {9, "LeftHand"}, {14, "RightHand"}, {18, "LeftFoot"}, {22, "RightFoot"}};
    // Blender turns the file's Y-up frame into its own Z-up one. Its BVH reader (3.4, as Debian
    // ships it) opens files in mode 'rU', which Python 3.11 no longer knows: the script hands it
    // an open() that drops the 'U'.
    std::ostringstream script;
    script << "import bpy, builtins\n"
           << "import io_anim_bvh.import_bvh as reader\n"
           << "reader.open = lambda f, mode='r', *a, **k: "
              "builtins.open(f, mode.replace('U', ''), *a, **k)\n"
           << "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
           << "bpy.ops.import_anim.bvh(filepath='" << bvh
           << "', global_scale=1.0, frame_start=1, use_fps_scale=False, "
              "axis_forward='-Z', axis_up='Y')\n"
           << "arm = [o for o in bpy.data.objects if o.type == 'ARMATURE'][0]\n"
           << "print('FRAMES', int(arm.animation_data.action.frame_range[1]))\n"
           << "for f in (0, 500, 1200, 1899):\n"
           << "    bpy.context.scene.frame_set(f + 1)\n"
           << "    for name in ('LeftHand', 'RightHand', 'LeftFoot', 'RightFoot'):\n"
           << "        h = arm.matrix_world @ arm.pose.bones[name].head\n"
           << "        print('POS', f, name, h.x, h.y, h.z)\n";
    const std::string output = RunAndRead("blender -b --factory-startup --python-expr \"" +
                                          script.str() + "\" 2>/dev/null");

    std::map<Key, Point> imported;
    int importedFrames = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "FRAMES") {
            fields >> importedFrames;
        } else if (tag == "POS") {
            int frame;
            std::string name;
            Point p;
            fields >> frame >> name >> p.x >> p.y >> p.z;
            imported[{frame, name}] = p;
        }
    }
    EXPECT_EQ(importedFrames, 1900) << output;

    std::ifstream table(csv);
    std::string line;
    std::getline(table, line);
    int checked = 0;
    while (std::getline(table, line)) {
        int frame, joint;
        double x, y, z;
        if (std::sscanf(line.c_str(), "%d,%d,%lf,%lf,%lf", &frame, &joint, &x, &y, &z) != 5) {
            continue;
        }
        const auto name = joints.find(joint);
        const auto point = imported.find({frame, name == joints.end() ? "" : name->second});
        if (name == joints.end() || point == imported.end()) {
            continue;
        }
        // Marker space (x, y, z) is the file's (x, y, -z), which Blender shows as (x, z, y).
        EXPECT_NEAR(point->second.x, x, 0.05) << name->second << " at frame " << frame;
        EXPECT_NEAR(point->second.y, z, 0.05) << name->second << " at frame " << frame;
        EXPECT_NEAR(point->second.z, y, 0.05) << name->second << " at frame " << frame;
        ++checked;
    }
    EXPECT_EQ(checked, 16);
}

}  // namespace
}  // namespace kinovo
