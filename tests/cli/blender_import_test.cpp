// The exported BVH file in a real animation tool: when Blender is installed, it imports the file
// and its hands and feet must stand where the reconstruction put them. Where Blender is absent,
// or its own BVH importer cannot read a plain reference file (Debian's Blender 3.4 opens every
// file in mode 'rU', which its Python no longer knows), the test says so and is skipped.
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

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

// A BVH file of the plainest kind, written by hand: a root and one child, two frames. Blender's
// importer must read it before the test can blame the exported file for anything.
constexpr const char* kReferenceBvh =
    "HIERARCHY\n"
    "ROOT Hips\n{\n\tOFFSET 0 0 0\n"
    "\tCHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n"
    "\tJOINT Spine\n\t{\n\t\tOFFSET 0 10 0\n\t\tCHANNELS 3 Zrotation Xrotation Yrotation\n"
    "\t\tEnd Site\n\t\t{\n\t\t\tOFFSET 0 10 0\n\t\t}\n\t}\n}\n"
    "MOTION\nFrames: 2\nFrame Time: 0.01\n"
    "0 90 0 0 0 0 0 0 0\n"
    "1 90 0 0 0 0 0 30 0\n";

// The fields of one line of a comma-separated table.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

TEST(BlenderImport, HandsAndFeetStandWhereTheReconstructionPutThem) {
    if (!HaveBlender()) {
        GTEST_SKIP() << "Blender is not installed: the import into it is not checked here";
    }
    const std::string dir = ::testing::TempDir();
    const std::string reference = dir + "blender_reference.bvh";
    std::ofstream(reference) << kReferenceBvh;
    const std::string bvh = dir + "blender_take.bvh";
    const std::string csv = dir + "blender_take.csv";
    ASSERT_EQ(std::system((std::string(KINOVO_SOLVE_PATH) + " 130 --bvh " + bvh + " --joints " +
                           csv + " >/dev/null")
                              .c_str()),
              0);

    const std::map<int, std::string> joints = {
        {9, "LeftHand"}, {14, "RightHand"}, {18, "LeftFoot"}, {22, "RightFoot"}};
    // Blender turns the file's Y-up frame into its own Z-up one. The reference file goes first:
    // where Blender's importer fails on it, Blender is what is broken, and it says why.
    std::ostringstream script;
    script << "import bpy, sys\n"
           << "def load(path):\n"
           << "    bpy.ops.wm.read_factory_settings(use_empty=True)\n"
           << "    bpy.ops.import_anim.bvh(filepath=path, global_scale=1.0, frame_start=1, "
              "use_fps_scale=False, axis_forward='-Z', axis_up='Y')\n"
           << "try:\n"
           << "    load('" << reference << "')\n"
           << "except Exception as error:\n"
           << "    lines = [l.strip() for l in str(error).splitlines() "
              "if l.strip() and not l.startswith('Location:')]\n"
           << "    print('REFERENCE_FAILED', lines[-1] if lines else type(error).__name__)\n"
           << "    sys.exit(0)\n"
           << "load('" << bvh << "')\n"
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
        if (tag == "REFERENCE_FAILED") {
            std::string reason;
            std::getline(fields, reason);
            GTEST_SKIP() << "Blender's own BVH importer fails on a plain reference file:" << reason;
        }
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

    // The joint table is read by its column names, whatever columns stand beside them.
    std::ifstream table(csv);
    std::string line;
    ASSERT_TRUE(std::getline(table, line));
    const std::vector<std::string> names = Fields(line);
    std::map<std::string, std::size_t> column;
    for (const char* name : {"frame", "joint", "x", "y", "z"}) {
        const auto found = std::find(names.begin(), names.end(), name);
        ASSERT_NE(found, names.end()) << "no column " << name << " in " << line;
        column[name] = static_cast<std::size_t>(found - names.begin());
    }
    int checked = 0;
    while (std::getline(table, line)) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() != names.size()) {
            continue;
        }
        const int frame = std::stoi(fields[column["frame"]]);
        const auto name = joints.find(std::stoi(fields[column["joint"]]));
        const auto point = imported.find({frame, name == joints.end() ? "" : name->second});
        if (name == joints.end() || point == imported.end()) {
            continue;
        }
        const double x = std::stod(fields[column["x"]]);
        const double y = std::stod(fields[column["y"]]);
        const double z = std::stod(fields[column["z"]]);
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
