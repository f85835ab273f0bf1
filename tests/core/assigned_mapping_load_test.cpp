// A capture file whose labels the user assigned by hand: the load asks for the mapping file of its
// labels where no mapping is named, reads the file with it, and passes over one that does not load
// for the labels' own choice, saying why.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/landmarks/hand_assignment.h"
#include "core/landmarks/label_recognition.h"
#include "core/take_loading.h"
#include "tests/support/drifting_capture.h"
#include "tests/support/hand_assigned_capture.h"

namespace kinovo {
namespace {

using namespace landmarks;

class AssignedMappingLoad : public ::testing::Test {
protected:
    void SetUp() override {
        m_capture = testing::WriteTestFile("assigned_load.c3d", testing::PartlyUnknownC3d(60));
        for (int k = 0; k < kMarkerCount; ++k) {
            m_labels.push_back(testing::PartlyUnknownLabel(static_cast<MarkerId>(k)));
        }
        std::vector<LandmarkAssignment> assignment =
            AssignmentOf(RecogniseLabels(m_labels).subjects.front());
        for (const testing::RenamedMarker& renamed : testing::kRenamedMarkers) {
            assignment.push_back({*ParseLandmarkReference(renamed.landmark),
                                  static_cast<std::size_t>(renamed.role)});
        }
        const Result<std::string> text =
            FormatAssignedMappingFile(assignment, m_labels, "assigned_load.c3d");
        ASSERT_TRUE(text) << text.Message();
        m_mapping = WriteText("assigned_load.txt", text.Value());
    }

    static std::string WriteText(const std::string& name, const std::string& text) {
        const std::string path = ::testing::TempDir() + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The load with a lookup that answers `path` and records the labels it was asked about.
    Result<LoadedTake> Load(const std::string& path, const std::string& named = "") {
        TakeLoadOptions options;
        options.mapping = named;
        options.assignedMapping = [this, path](std::span<const std::string> labels) {
            m_asked.assign(labels.begin(), labels.end());
            return path;
        };
        return LoadTake(TakeSource::File(m_capture), options);
    }

    std::string m_capture;
    std::string m_mapping;
    std::vector<std::string> m_labels;
    std::vector<std::string> m_asked;
};

TEST_F(AssignedMappingLoad, ReadsTheFileWithTheMappingAssignedToItsLabels) {
    const Result<LoadedTake> unassigned = Load("");
    ASSERT_TRUE(unassigned) << unassigned.Message();
    EXPECT_FALSE(unassigned.Value().HasMotion());  // no pelvis among the names it knows
    EXPECT_EQ(m_asked, m_labels);

    const Result<LoadedTake> assigned = Load(m_mapping);
    ASSERT_TRUE(assigned) << assigned.Message();
    const TakeSummary& summary = assigned.Value().summary;
    EXPECT_TRUE(assigned.Value().HasMotion()) << FormatMessage(summary.methodFailure);
    EXPECT_EQ(summary.assignedMapping, m_mapping);
    EXPECT_TRUE(summary.assignedMappingFailure.IsEmpty());
    EXPECT_EQ(summary.mapping, "assigned_load");
    EXPECT_EQ(summary.method, "classic");
    EXPECT_TRUE(summary.missingRoles.empty());
}

TEST_F(AssignedMappingLoad, AMappingNamedOverridesTheAssignmentAndABrokenOneIsPassedOver) {
    m_asked.clear();
    const Result<LoadedTake> named = Load(m_mapping, "plug-in-gait");
    ASSERT_TRUE(named) << named.Message();
    EXPECT_TRUE(m_asked.empty());  // not even asked
    EXPECT_EQ(named.Value().summary.mapping, "plug-in-gait");
    EXPECT_TRUE(named.Value().summary.assignedMapping.empty());

    const std::string broken = WriteText("assigned_broken.txt", "root = LASI +\n");
    for (const std::string& path : {broken, ::testing::TempDir() + "assigned_gone.txt"}) {
        const Result<LoadedTake> fallback = Load(path);
        ASSERT_TRUE(fallback) << fallback.Message();
        const TakeSummary& summary = fallback.Value().summary;
        EXPECT_FALSE(fallback.Value().HasMotion());
        EXPECT_TRUE(summary.assignedMapping.empty());
        EXPECT_TRUE(summary.mappingChosen);  // the labels chose
        EXPECT_NE(FormatMessage(summary.assignedMappingFailure)
                      .find(path == broken ? "assigned_broken, line 1" : "assigned_gone.txt"),
                  std::string::npos)
            << FormatMessage(summary.assignedMappingFailure);
    }
}

}  // namespace
}  // namespace kinovo
