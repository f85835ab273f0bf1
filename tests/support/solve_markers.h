// A method run, as the programs run it on a take text, on markers a test made under Kinovo's
// names: the markers become a capture of their own, read through the take text's own mapping.
#pragma once

#include <utility>
#include <vector>

#include "core/capture/capture.h"
#include "core/mapping/role_mapping.h"
#include "core/reconstruction_method.h"

namespace kinovo::testing {

inline Solution SolveKinovoMarkers(const IReconstructionMethod& method, const MarkerData& markers,
                                   const ReconstructionSettings& settings = {},
                                   std::vector<SubjectParameter> subject = {},
                                   Progress progress = {}) {
    Capture capture;
    capture.points = markers;
    capture.kinovoNames = true;
    capture.subjectParameters = std::move(subject);
    const RoleMapping mapping = OwnNamesMapping(capture.points);
    return method.Solve(capture, mapping, settings, progress);
}

}  // namespace kinovo::testing
