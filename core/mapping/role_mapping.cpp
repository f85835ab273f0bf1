#include "core/mapping/role_mapping.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "core/mapping/label_matching.h"
#include "core/mapping/skin_convention.h"

namespace kinovo {

namespace {

// The positions among points: their labels, and where each is among the points.
struct LabelledPositions {
    std::vector<std::string> labels;
    std::vector<std::size_t> points;
};

LabelledPositions LabelsOfPositions(const MarkerData& points) {
    LabelledPositions out;
    for (std::size_t k = 0; k < points.MarkerCount(); ++k) {
        if (points.IsPosition(k)) {
            out.labels.push_back(points.Name(k));
            out.points.push_back(k);
        }
    }
    return out;
}

// The entry's terms on the file's points, or nothing when the file lacks one of its labels.
std::optional<std::vector<ViewTerm>> Resolve(const MappingEntry& entry,
                                             const LabelledPositions& file) {
    std::vector<ViewTerm> resolved;
    for (const MappingTerm& term : entry.terms) {
        const std::optional<std::size_t> found = FindFileLabel(file.labels, term.label);
        if (!found) {
            return std::nullopt;
        }
        resolved.push_back({static_cast<std::uint32_t>(file.points[*found]), term.weight});
    }
    return resolved;
}

}  // namespace

std::vector<std::string> PositionLabels(const MarkerData& points) {
    return LabelsOfPositions(points).labels;
}

std::vector<MarkerId> MissingRoles(const MarkerMapping& mapping,
                                   std::span<const std::string> fileLabels) {
    std::vector<MarkerId> missing;
    for (int k = 0; k < kMarkerCount; ++k) {
        const MarkerId role = static_cast<MarkerId>(k);
        const MappingEntry* entry = mapping.Find(MarkerName(role));
        const bool given =
            entry != nullptr &&
            std::all_of(entry->terms.begin(), entry->terms.end(), [&](const MappingTerm& term) {
                return FindFileLabel(fileLabels, term.label).has_value();
            });
        if (!given) {
            missing.push_back(role);
        }
    }
    return missing;
}

RoleMapping ApplyMarkerMapping(const MarkerMapping& mapping, const MarkerData& points) {
    const LabelledPositions file = LabelsOfPositions(points);
    RoleMapping out;
    out.name = mapping.name;
    std::vector<ViewMarker> markers;
    for (const MappingEntry& entry : mapping.entries) {
        if (std::optional<std::vector<ViewTerm>> resolved = Resolve(entry, file)) {
            markers.push_back({entry.target, std::move(*resolved)});
            continue;
        }
        for (const MappingTerm& term : entry.terms) {
            if (!FindFileLabel(file.labels, term.label) &&
                std::find(out.missingLabels.begin(), out.missingLabels.end(), term.label) ==
                    out.missingLabels.end()) {
                out.missingLabels.push_back(term.label);
            }
        }
    }
    out.markers = MarkerView(points, std::move(markers));
    out.missingRoles = MissingRoles(mapping, file.labels);
    out.jointsOnSkin = PlacesJointsOnSkin(mapping);
    return out;
}

RoleMapping OwnNamesMapping(const MarkerData& points) {
    RoleMapping out;
    out.name = "kinovo";
    out.markers = MarkerView(points);
    for (int k = 0; k < kMarkerCount; ++k) {
        const MarkerId role = static_cast<MarkerId>(k);
        if (!out.markers.FindMarker(MarkerName(role))) {
            out.missingRoles.push_back(role);
        }
    }
    return out;
}

MarkerView RoleMarkers(const RoleMapping& mapping) {
    const MarkerView& markers = mapping.markers;
    std::vector<ViewMarker> roles;
    for (int k = 0; k < kMarkerCount; ++k) {
        const std::string_view name = MarkerName(static_cast<MarkerId>(k));
        if (const std::optional<std::size_t> found = markers.FindMarker(name)) {
            roles.push_back(markers.Marker(*found));
        }
    }
    if (markers.Points() == nullptr) {
        return {};
    }
    return MarkerView(*markers.Points(), std::move(roles));
}

MarkerView MarkersBesideTheRoles(const MarkerData& points, const RoleMapping& mapping) {
    const RoleMapping* one[] = {&mapping};
    return MarkersBesideTheRoles(points, one);
}

MarkerView MarkersBesideTheRoles(const MarkerData& points,
                                 std::span<const RoleMapping* const> mappings) {
    std::vector<bool> direct(points.MarkerCount(), false);
    for (const RoleMapping* mapping : mappings) {
        for (int k = 0; k < kMarkerCount; ++k) {
            const std::optional<std::size_t> role =
                mapping->markers.FindMarker(MarkerName(static_cast<MarkerId>(k)));
            if (role) {
                if (const std::optional<std::size_t> point = mapping->markers.SourcePoint(*role)) {
                    direct[*point] = true;
                }
            }
        }
    }
    std::vector<std::size_t> others;
    for (std::size_t k = 0; k < points.MarkerCount(); ++k) {
        if (!direct[k] && points.IsPosition(k)) {
            others.push_back(k);
        }
    }
    return MarkerView::Subset(points, others);
}

}  // namespace kinovo
