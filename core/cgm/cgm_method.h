// The Conventional Gait Model as a reconstruction method ("cgm"), for Plug-in Gait and CGM 1.0
// marker sets, full body or lower body alone. It reads the subject's physical markers under their
// Plug-in Gait names (not the roles of Kinovo's mapping: the model has its own markers), gathers
// the subject's parameters (trial_parameters.h), solves every frame by the model on every core,
// and poses Kinovo's skeleton on the model's centres and segments (model_skeleton.h). Its solution
// carries the model's own outputs per frame under its names, its parameters with their sources,
// and, for a file that holds the model's outputs, how they compare.
#pragma once

#include "core/cgm/gait_model_result.h"
#include "core/reconstruction_method.h"

namespace kinovo {

class CGaitModelMethod : public IReconstructionMethod {
public:
    std::string_view Name() const override { return "cgm"; }
    Solution Solve(const Capture& capture, const RoleMapping& mapping,
                   const ReconstructionSettings& settings, Progress& progress) const override;
};

// The method as ReconstructionMethods() lists it.
const CGaitModelMethod& GaitModelMethod();

// Whether the mapping reads a Plug-in Gait set (the landmarks' convention, or the built-in mappings
// of the set with or without the model's outputs).
bool IsPlugInGaitMapping(const RoleMapping& mapping);

// Whether the subject the mapping reads has the labels the model starts from: the pelvis (LASI,
// RASI and SACR or both PSIS) or the thorax (C7, T10, CLAV, STRN). Whether their samples let the
// model solve anything is the method's to tell.
bool HasGaitModelLabels(const Capture& capture, const RoleMapping& mapping);

}  // namespace kinovo
