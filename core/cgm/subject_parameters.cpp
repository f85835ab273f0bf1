#include "core/cgm/subject_parameters.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace kinovo::cgm {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

struct SideField {
    ParameterName name;
    Parameter SideParameters::*field;
};

constexpr std::array<SideField, 14> kSideFields = {{
    {{"LegLength", true}, &SideParameters::legLength},
    {{"AsisTrocanterDistance", true}, &SideParameters::asisTrochanterDistance},
    {{"KneeWidth", true}, &SideParameters::kneeWidth},
    {{"AnkleWidth", true}, &SideParameters::ankleWidth},
    {{"TibialTorsion", true, kDegrees}, &SideParameters::tibialTorsion},
    {{"ThighRotation", true, kDegrees}, &SideParameters::thighRotation},
    {{"ShankRotation", true, kDegrees}, &SideParameters::shankRotation},
    {{"StaticPlantFlex", true}, &SideParameters::staticPlantarFlexion},
    {{"StaticRotOff", true}, &SideParameters::staticRotationOffset},
    {{"SoleDelta", true}, &SideParameters::soleDelta},
    {{"ShoulderOffset", true}, &SideParameters::shoulderOffset},
    {{"ElbowWidth", true}, &SideParameters::elbowWidth},
    {{"WristWidth", true}, &SideParameters::wristWidth},
    {{"HandThickness", true}, &SideParameters::handThickness},
}};

struct BodyField {
    ParameterName name;
    Parameter SubjectParameters::*field;
};

constexpr std::array<BodyField, 3> kBodyFields = {{
    {{"InterAsisDistance"}, &SubjectParameters::interAsisDistance},
    {{"MarkerDiameter"}, &SubjectParameters::markerDiameter},
    {{"HeadOffset"}, &SubjectParameters::headOffset},
}};

// Other spellings software writes for the same measurement.
std::string_view CanonicalName(std::string_view name) {
    if (name == "AsisTrocDist" || name == "ASISTrocDist" || name == "AsisTrochanterDistance") {
        return "AsisTrocanterDistance";
    }
    if (name == "InterASISDistance" || name == "InterAsisDist") {
        return "InterAsisDistance";
    }
    return name;
}

// The side a sided name starts with ("L", "Left", "R", "Right") and the name after it.
std::optional<std::pair<Side, std::string_view>> SplitSide(std::string_view name) {
    for (const auto& [prefix, side] : {std::pair<std::string_view, Side>{"Left", Side::left},
                                       {"Right", Side::right},
                                       {"L", Side::left},
                                       {"R", Side::right}}) {
        if (name.starts_with(prefix) && name.size() > prefix.size()) {
            return std::pair{side, name.substr(prefix.size())};
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view ParameterSourceName(ParameterSource source) {
    switch (source) {
        case ParameterSource::none:
            return "missing";
        case ParameterSource::file:
            return "from the file";
        case ParameterSource::staticTrial:
            return "from the static trial";
        case ParameterSource::override:
            return "given on the command line";
        case ParameterSource::estimate:
            return "estimated";
        case ParameterSource::modelDefault:
            return "the model's default";
    }
    return "";
}

bool SetByName(SubjectParameters& parameters, std::string_view name, double written,
               ParameterSource source) {
    for (const BodyField& f : kBodyFields) {
        if (CanonicalName(name) == f.name.name) {
            (parameters.*f.field).Set(written * f.name.toKept, source);
            return true;
        }
    }
    const auto split = SplitSide(name);
    if (!split) {
        return false;
    }
    for (const SideField& f : kSideFields) {
        if (CanonicalName(split->second) == f.name.name) {
            (parameters.Of(split->first).*f.field).Set(written * f.name.toKept, source);
            return true;
        }
    }
    return false;
}

SubjectParameters ParametersFromFile(const std::vector<std::pair<std::string, double>>& values,
                                     ParameterSource source) {
    SubjectParameters parameters;
    for (const auto& [name, value] : values) {
        if (std::isfinite(value)) {
            SetByName(parameters, name, value, source);
        }
    }
    return parameters;
}

SubjectParameters ParametersFromFile(std::span<const SubjectParameter> values,
                                     ParameterSource source) {
    std::vector<std::pair<std::string, double>> pairs;
    for (const SubjectParameter& parameter : values) {
        pairs.emplace_back(parameter.name, parameter.value);
    }
    return ParametersFromFile(pairs, source);
}

Status ApplyOverride(SubjectParameters& parameters, std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return Status::Failure(MessageId::parameterNotAssignment, assignment);
    }
    const std::string_view name = assignment.substr(0, equals);
    const std::string_view text = assignment.substr(equals + 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return Status::Failure(MessageId::parameterNotNumber, name, text);
    }
    if (!SetByName(parameters, name, value, ParameterSource::override)) {
        return Status::Failure(MessageId::parameterUnknown, name);
    }
    return Status::Ok();
}

std::vector<NamedParameter> ListParameters(const SubjectParameters& parameters) {
    std::vector<NamedParameter> list;
    for (const BodyField& f : kBodyFields) {
        const Parameter& p = parameters.*f.field;
        list.push_back({std::string(f.name.name), &p, p.value / f.name.toKept});
    }
    for (const Side side : {Side::left, Side::right}) {
        for (const SideField& f : kSideFields) {
            const Parameter& p = parameters.Of(side).*f.field;
            std::string name(side == Side::left ? "L" : "R");
            name += f.name.name;
            list.push_back({std::move(name), &p, p.value / f.name.toKept});
        }
    }
    return list;
}

}  // namespace kinovo::cgm
