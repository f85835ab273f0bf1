// The ten takes that ship inside the program: forehand (130, 131), backhand (132, 133), volley
// (134, 135), smash (136, 137) and serve (138, 139), synthesised at build time by tools/ and
// embedded in read-only data.
#pragma once

namespace kinovo {

// Registers the ten texts with the take lookup under their ids, so LoadMarkerTable finds them.
// The texts live for the whole program; calling this again registers them again.
void RegisterShippedTakes();

}  // namespace kinovo
