#include "core/mapping/mapping_choice.h"

#include "core/mapping/built_in_mappings.h"
#include "core/mapping/role_mapping.h"

namespace kinovo {

MarkerMappingChoice ChooseMarkerMapping(std::span<const MarkerMapping> candidates,
                                        std::span<const std::string> fileLabels) {
    MarkerMappingChoice best;
    bool chosen = false;
    for (const MarkerMapping& candidate : candidates) {
        std::vector<MarkerId> missing = MissingRoles(candidate, fileLabels);
        // Strictly fewer missing: the earlier candidate keeps a tie.
        if (!chosen || missing.size() < best.missingRoles.size()) {
            best = {candidate, std::move(missing)};
            chosen = true;
        }
    }
    if (!chosen) {
        // No candidate at all: nothing is given, every role is missing.
        for (int k = 0; k < kMarkerCount; ++k) {
            best.missingRoles.push_back(static_cast<MarkerId>(k));
        }
    }
    return best;
}

MarkerMappingChoice ChooseMarkerMapping(std::span<const std::string> fileLabels) {
    const std::vector<MarkerMapping> builtIns = BuiltInMarkerMappings();
    return ChooseMarkerMapping(builtIns, fileLabels);
}

}  // namespace kinovo
