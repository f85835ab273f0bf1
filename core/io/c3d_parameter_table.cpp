// A C3D file's parameters copied out of the file: the whole table, and the subject's numbers.
#include <cmath>
#include <optional>
#include <string>

#include "core/io/c3d_sections.h"
#include "core/io/capture_text.h"

namespace kinovo {

std::vector<SubjectParameter> ReadC3dSubjectParameters(const C3dParameters& parameters) {
    std::vector<SubjectParameter> out;
    for (const char* group : {"PROCESSING", "SUBJECTS"}) {
        for (const C3dParameter* parameter : parameters.InGroup(group)) {
            const std::optional<double> value = parameters.NumberOf(*parameter, 0);
            if (value && std::isfinite(*value)) {
                out.push_back({PrintableName(parameter->name), *value, std::string(),
                               PrintableName(parameter->group)});
            }
        }
    }
    return out;
}

ParameterTable C3dParameterTable(const C3dParameters& parameters) {
    ParameterTable table;
    table.entries.reserve(parameters.All().size());
    for (const C3dParameter& parameter : parameters.All()) {
        ParameterEntry entry;
        entry.group = PrintableName(parameter.group);
        entry.name = PrintableName(parameter.name);
        entry.description = parameter.description;
        entry.dimensions = parameter.dimensions;
        entry.characters = parameter.type == C3dParameterType::characters;
        if (entry.characters) {
            entry.strings = parameters.StringsOf(parameter);
        } else {
            const std::size_t count = parameter.ElementCount();
            entry.numbers.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                entry.numbers.push_back(parameters.NumberOf(parameter, i).value_or(0.0));
            }
        }
        table.entries.push_back(std::move(entry));
    }
    return table;
}

}  // namespace kinovo
