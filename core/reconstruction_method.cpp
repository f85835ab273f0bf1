#include "core/reconstruction_method.h"

#include <array>

#include "core/cgm/cgm_method.h"
#include "core/classic_method.h"
#include "core/refined/given_frames.h"
#include "core/refined/refined_method.h"

namespace kinovo {

const IReconstructionMethod& ClassicMethod() {
    static const CClassicMethod method;
    return method;
}

std::span<const IReconstructionMethod* const> ReconstructionMethods() {
    static const std::array<const IReconstructionMethod*, 3> methods = {
        &ClassicMethod(), &RefinedMethod(), &GaitModelMethod()};
    return methods;
}

const IReconstructionMethod* FindReconstructionMethod(std::string_view name) {
    for (const IReconstructionMethod* method : ReconstructionMethods()) {
        if (method->Name() == name) {
            return method;
        }
    }
    return nullptr;
}

MethodChoice ChooseReconstructionMethod(const Capture& capture, const RoleMapping& mapping) {
    // A Plug-in Gait set is solved by its own model, whether or not the file holds the model's
    // outputs: its centres and angles are what the laboratory compares a tool with.
    if (IsPlugInGaitMapping(mapping) && HasGaitModelLabels(capture, mapping)) {
        return {&GaitModelMethod(), MakeMessage(MessageId::methodPlugInGait)};
    }
    // The classic method aims the limbs at joint-centre markers; a set that puts them on the skin
    // has none, and the refined method finds the centres from the markers around them.
    if (mapping.jointsOnSkin) {
        return {&RefinedMethod(), MakeMessage(MessageId::methodNoJointCentres)};
    }
    // Segment poses the file gives whole pose a body without a marker.
    if (mapping.markers.MarkerCount() == 0 && refined::GivesSegmentPoses(capture)) {
        return {&RefinedMethod(), MakeMessage(MessageId::methodSegmentPoses)};
    }
    // The classic method needs every one of its roles; the refined method poses the parts of the
    // body a set gives and leaves the others out, once it has the pelvis they hang from.
    if (!mapping.missingRoles.empty() && NamesThePelvis(mapping.markers)) {
        return {&RefinedMethod(), MakeMessage(MessageId::methodPartialSet)};
    }
    return {&ClassicMethod(), {}};
}

}  // namespace kinovo
