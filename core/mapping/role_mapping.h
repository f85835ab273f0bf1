// A capture's points read as Kinovo's markers through a marker-set mapping: one marker per target
// the file can give, each the entry's weighted sum of the file's points, read through a view
// (core/capture/marker_view.h), never copied. What the mapping cannot give from the file is
// reported, not guessed, so the user learns which roles are missing and why.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/capture/marker_view.h"
#include "core/mapping/marker_mapping.h"
#include "core/marker_data.h"
#include "core/marker_roles.h"

namespace kinovo {

struct RoleMapping {
    // The mapping's name ("kinovo" for a take text's own names, "plug-in-gait", a file's name).
    std::string name;
    // Named by the targets, in the mapping's order, for the targets whose every label the file
    // has. A sample is recorded only where every label of its entry is recorded at that frame
    // (and the sum fits single precision).
    MarkerView markers;
    // The roles (of the 32) the mapping could not give from this file, in MarkerId order.
    std::vector<MarkerId> missingRoles;
    // The labels the mapping names that the file lacks, in the mapping's order, each once.
    std::vector<std::string> missingLabels;
    // The mapping gives the knees, elbows, wrists or ankles as markers on the skin rather than at
    // the joint centres (skin_convention.h).
    bool jointsOnSkin = false;
};

// The roles (of the 32) that mapping cannot give from a file of these labels, in MarkerId order:
// those it has no entry for and those whose entry names a label the file lacks.
std::vector<MarkerId> MissingRoles(const MarkerMapping& mapping,
                                   std::span<const std::string> fileLabels);

// The labels of the positions among points (model outputs are no markers), in order.
std::vector<std::string> PositionLabels(const MarkerData& points);

// Applies mapping to a capture's points; labels are found among the positions (model outputs are
// no markers) as FindFileLabel says.
RoleMapping ApplyMarkerMapping(const MarkerMapping& mapping, const MarkerData& points);

// A take text's points, which carry Kinovo's names already: every position under its own name.
RoleMapping OwnNamesMapping(const MarkerData& points);

// The roles the mapping's markers give, in MarkerId order, under their role names.
MarkerView RoleMarkers(const RoleMapping& mapping);

// The positions of points that no role is read from directly (a role given as one of the points
// itself), under their own labels: what is drawn beside the roles.
MarkerView MarkersBesideTheRoles(const MarkerData& points, const RoleMapping& mapping);
// The same beside the roles of every mapping (one per subject of a file).
MarkerView MarkersBesideTheRoles(const MarkerData& points,
                                 std::span<const RoleMapping* const> mappings);

}  // namespace kinovo
