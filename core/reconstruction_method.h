// A way of turning a take's markers into motion: measure the subject, build the skeleton sized to
// it, and solve every frame into the stored motion. Every method takes the same inputs (the
// capture, the mapping that reads its points as Kinovo's markers, the user's settings, a progress
// to tell and be cancelled by) and gives the same kind of solution, so the programs choose a
// method by its name, or let the capture and mapping choose it, and never ask which one ran.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/capture/capture.h"
#include "core/mapping/role_mapping.h"
#include "core/message.h"
#include "core/progress.h"
#include "core/reconstruction_settings.h"
#include "core/solution.h"

namespace kinovo {

class IReconstructionMethod {
public:
    virtual ~IReconstructionMethod() = default;

    // The name the user chooses the method by ("classic").
    virtual std::string_view Name() const = 0;
    // Whether the method filters the markers when the settings ask for it (their low-pass).
    virtual bool UsesLowPass() const { return false; }

    // Solves the take: a solution whose motion holds every frame of the capture (at its frame
    // rate), a frame the markers do not allow holding the last solved pose (the first, before
    // any) and marked unsolved. A cancelled solve succeeds with an empty motion.
    virtual Solution Solve(const Capture& capture, const RoleMapping& mapping,
                           const ReconstructionSettings& settings, Progress& progress) const = 0;
};

// The method of the shipped takes: the body measured at one frame, each frame solved from the
// rest pose by aiming the trunk and the limbs at their markers.
const IReconstructionMethod& ClassicMethod();

// Every method the programs offer, the default first.
std::span<const IReconstructionMethod* const> ReconstructionMethods();

// The method of that name, or null.
const IReconstructionMethod* FindReconstructionMethod(std::string_view name);

// The method the programs use when the user asks for none, and why it was chosen over the
// default (empty when it is the default).
struct MethodChoice {
    const IReconstructionMethod* method = nullptr;
    Message reason;  // empty for the default
};
MethodChoice ChooseReconstructionMethod(const Capture& capture, const RoleMapping& mapping);

}  // namespace kinovo
