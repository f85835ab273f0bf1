// Fuzzes the marker-mapping text: the whole input read as a mapping file. A text that reads must
// be written back (FormatMarkerMapping) to a text that reads to the same entries, and the
// assignment its comments record must name only the labels given, each landmark once.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/landmarks/hand_assignment.h"
#include "core/mapping/mapping_writing.h"

namespace {

bool SameEntries(const kinovo::MarkerMapping& a, const kinovo::MarkerMapping& b) {
    if (a.entries.size() != b.entries.size()) {
        return false;
    }
    for (std::size_t e = 0; e < a.entries.size(); ++e) {
        const auto& x = a.entries[e];
        const auto& y = b.entries[e];
        if (x.target != y.target || x.terms.size() != y.terms.size()) {
            return false;
        }
        for (std::size_t t = 0; t < x.terms.size(); ++t) {
            if (x.terms[t].label != y.terms[t].label || x.terms[t].weight != y.terms[t].weight) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kinovo::Result<kinovo::MarkerMapping> read = kinovo::ParseMarkerMapping(text, "fuzz");
    if (read) {
        const kinovo::Result<std::string> written = kinovo::FormatMarkerMapping(read.Value());
        if (!written) {
            std::abort();  // every label a text reads can be written again
        }
        const kinovo::Result<kinovo::MarkerMapping> again =
            kinovo::ParseMarkerMapping(written.Value(), "fuzz");
        if (!again || !SameEntries(again.Value(), read.Value())) {
            std::abort();  // the written text reads back to other entries
        }
    }
    const std::vector<std::string> labels = {"LASI", "RASI", "Left knee", "Fuß \"links\"", "mid"};
    const std::vector<kinovo::landmarks::LandmarkAssignment> assignment =
        kinovo::landmarks::ReadAssignment(text, labels);
    for (std::size_t a = 0; a < assignment.size(); ++a) {
        if (assignment[a].label >= labels.size()) {
            std::abort();
        }
        for (std::size_t b = 0; b < a; ++b) {
            if (assignment[a].landmark == assignment[b].landmark) {
                std::abort();
            }
        }
    }
    return 0;
}
