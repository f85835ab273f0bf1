// A loaded take's forces and events together, as the programs show and write them: the ground
// reactions of its plates at a threshold, and its gait events (the recording's own, or those its
// plates show, each detected strike given to the foot nearest the centre of pressure).
#pragma once

#include "core/kinetics/gait_events.h"
#include "core/kinetics/ground_reactions.h"
#include "core/take_loading.h"

namespace kinovo {

struct TakeKinetics {
    GroundReactions reactions;
    std::vector<GaitEvent> events;
};

TakeKinetics ComputeTakeKinetics(const LoadedTake& take, double threshold = kDefaultForceThreshold);

// Where the take's feet are: the middle of its ankle and foot roles where both are seen, either
// one where only it is.
FootLocator TakeFeet(const LoadedTake& take);

}  // namespace kinovo
