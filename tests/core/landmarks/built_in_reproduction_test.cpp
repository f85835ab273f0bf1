// The built-in mappings come out of the landmark rules for their own marker sets: the mapping built
// from a set's labels has the built-in's entries, no more and no fewer, each naming the same file
// markers with the same weights in the same order, so that every sample, and every output made
// from them, stays the same to the last bit. Checked on each built-in's own labels and on the real
// recordings each one solved fully (skipped, with a message, where they are not beside the
// project); the shipped takes name their markers as Kinovo does.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include "core/io/capture_readers.h"
#include "core/io/file_bytes.h"
#include "core/landmarks/landmark_mapping.h"
#include "core/landmarks/marker_set_recognition.h"
#include "core/mapping/built_in_mappings.h"
#include "core/mapping/kinovo_marker_names.h"
#include "core/mapping/label_matching.h"
#include "core/mapping/role_mapping.h"

namespace kinovo::landmarks {
namespace {

MarkerMapping BuiltIn(const char* name) {
    Result<MarkerMapping> mapping = FindBuiltInMarkerMapping(name);
    EXPECT_TRUE(mapping) << mapping.Message();
    return mapping ? std::move(mapping).Value() : MarkerMapping{};
}

// Every label the mapping names, each once, in the order of its entries.
std::vector<std::string> LabelsOf(const MarkerMapping& mapping) {
    std::vector<std::string> labels;
    for (const MappingEntry& entry : mapping.entries) {
        for (const MappingTerm& term : entry.terms) {
            if (std::find(labels.begin(), labels.end(), term.label) == labels.end()) {
                labels.push_back(term.label);
            }
        }
    }
    return labels;
}

// The same samples from the same file: the same targets, and per target the same file markers
// with bit-identical weights in the same order.
void ExpectSameSamples(const MarkerMapping& built, const MarkerMapping& builtIn,
                       const std::vector<std::string>& fileLabels) {
    std::vector<std::string> builtTargets;
    for (const MappingEntry& entry : built.entries) {
        builtTargets.push_back(entry.target);
    }
    std::vector<std::string> builtInTargets;
    for (const MappingEntry& entry : builtIn.entries) {
        builtInTargets.push_back(entry.target);
    }
    std::sort(builtTargets.begin(), builtTargets.end());
    std::sort(builtInTargets.begin(), builtInTargets.end());
    EXPECT_EQ(builtTargets, builtInTargets);
    for (const MappingEntry& expected : builtIn.entries) {
        SCOPED_TRACE(expected.target);
        const MappingEntry* entry = built.Find(expected.target);
        if (entry == nullptr) {
            continue;  // reported by the targets' comparison
        }
        ASSERT_EQ(entry->terms.size(), expected.terms.size());
        for (std::size_t t = 0; t < expected.terms.size(); ++t) {
            EXPECT_EQ(FindFileLabel(fileLabels, entry->terms[t].label),
                      FindFileLabel(fileLabels, expected.terms[t].label))
                << entry->terms[t].label << " for " << expected.terms[t].label;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(entry->terms[t].weight),
                      std::bit_cast<std::uint64_t>(expected.terms[t].weight))
                << entry->terms[t].label;
        }
    }
}

void ExpectReproduced(const char* builtInName, const std::vector<std::string>& fileLabels) {
    SCOPED_TRACE(builtInName);
    const MarkerSetRecognition recognition = RecogniseMarkerSet(fileLabels);
    const RecognisedSubject* subject = recognition.Main();
    ASSERT_NE(subject, nullptr) << recognition.report;
    ExpectSameSamples(subject->mapping, BuiltIn(builtInName), fileLabels);
}

TEST(BuiltInMappingsReproduced, FromEachSetsOwnLabels) {
    for (const BuiltInMappingText& builtIn : BuiltInMappingTexts()) {
        ExpectReproduced(std::string(builtIn.name).c_str(),
                         LabelsOf(BuiltIn(std::string(builtIn.name).c_str())));
    }
}

TEST(BuiltInMappingsReproduced, FromTheShippedTakesNames) {
    // Every shipped take names the same markers: Kinovo's own names.
    const std::vector<std::string> names(kKinovoMarkerNames.begin(), kKinovoMarkerNames.end());
    ExpectReproduced("kinovo", names);
}

TEST(BuiltInMappingsReproduced, FromTheRealRecordingsTheySolved) {
    if (!std::filesystem::is_directory(KINOVO_REALDATA_DIR)) {
        GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                     << "): the tests that read them are skipped.";
    }
    const struct {
        const char* file;
        const char* builtIn;
    } recordings[] = {
        {"vicon_plugingait_flatfoot.c3d", "plug-in-gait"},
        {"hdm05_dg_06-03_03_120.c3d", "full-body-41"},
        {"rehazenter_2014001_c1_01.c3d", "isb-full-body"},
    };
    for (const auto& recording : recordings) {
        SCOPED_TRACE(recording.file);
        Result<FileBytes> bytes =
            FileBytes::Read((std::filesystem::path(KINOVO_REALDATA_DIR) / recording.file).string());
        ASSERT_TRUE(bytes) << bytes.Message();
        const Result<Capture> reading = ReadCapture(bytes.Value().Bytes(), recording.file);
        ASSERT_TRUE(reading) << reading.Message();
        const std::vector<std::string> names = PositionLabels(reading.Value().points);
        ExpectReproduced(recording.builtIn, std::vector<std::string>(names.begin(), names.end()));
    }
}

// A label the set lacks changes only what depends on it: Plug-in Gait without its elbow outputs
// takes the elbows from the lateral epicondyles, the rest stays the built-in's.
TEST(BuiltInMappingsReproduced, AMissingLandmarkFallsBackPerTarget) {
    std::vector<std::string> labels = LabelsOf(BuiltIn("plug-in-gait"));
    std::erase_if(labels, [](const std::string& l) { return l == "LHUO" || l == "LHUL"; });
    const MarkerSetRecognition recognition = RecogniseMarkerSet(labels);
    ASSERT_NE(recognition.Main(), nullptr);
    const MarkerMapping& mapping = recognition.Main()->mapping;
    ASSERT_NE(mapping.Find("elbow_left"), nullptr);
    EXPECT_EQ(mapping.Find("elbow_left")->terms.front().label, "LELB");
    EXPECT_EQ(mapping.Find("elbow_left_in"), nullptr);
    ASSERT_NE(mapping.Find("elbow_right"), nullptr);
    EXPECT_EQ(mapping.Find("elbow_right")->terms.front().label, "RHUO");
}

}  // namespace
}  // namespace kinovo::landmarks
