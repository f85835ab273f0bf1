#include "core/reconstruction_method.h"

#include <array>

#include "core/classic_method.h"
#include "core/refined/refined_method.h"

namespace kinovo {

const IReconstructionMethod& ClassicMethod() {
    static const CClassicMethod method;
    return method;
}

std::span<const IReconstructionMethod* const> ReconstructionMethods() {
    static const std::array<const IReconstructionMethod*, 2> methods = {&ClassicMethod(),
                                                                        &RefinedMethod()};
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

MethodChoice ChooseReconstructionMethod(const Capture&, const RoleMapping& mapping) {
    // The classic method aims the limbs at joint-centre markers; a set that puts them on the skin
    // has none, and the refined method finds the centres from the markers around them.
    if (mapping.jointsOnSkin) {
        return {&RefinedMethod(), MakeMessage(MessageId::methodNoJointCentres)};
    }
    return {&ClassicMethod(), {}};
}

}  // namespace kinovo
