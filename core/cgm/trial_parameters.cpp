#include "core/cgm/trial_parameters.h"

#include <cstdio>
#include <map>

#include "core/cgm/parameter_estimates.h"
#include "core/cgm/sides.h"
#include "core/cgm/static_calibration.h"

namespace kinovo::cgm {

namespace {

// The unit a parameter is written in: the static offsets as the calibration computes them, the
// clinical turns as they are measured, every other one a length.
std::string_view WrittenUnit(std::string_view name) {
    if (name.ends_with("StaticPlantFlex") || name.ends_with("StaticRotOff") ||
        name == "HeadOffset") {
        return "rad";
    }
    if (name.ends_with("TibialTorsion") || name.ends_with("ThighRotation") ||
        name.ends_with("ShankRotation")) {
        return "deg";
    }
    return "mm";
}

bool IsStaticOffset(std::string_view name) {
    return WrittenUnit(name) == "rad";
}

std::string Number(double value, const char* format) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A parameter's name and value as written: "LKneeWidth 105 mm".
std::string Written(const NamedParameter& p) {
    return p.name + " " + Number(p.written, "%.4g") + " " + std::string(WrittenUnit(p.name));
}

// The measurements of the static trial's file that the trial's own lacks (never its offsets,
// which the calibration gives).
int TakeStaticMeasurements(SubjectParameters& parameters, const Capture& staticTrial) {
    const SubjectParameters fromStatic =
        ParametersFromFile(staticTrial.subjectParameters, ParameterSource::staticTrial);
    const std::vector<NamedParameter> own = ListParameters(parameters);
    int taken = 0;
    for (const NamedParameter& p : ListParameters(fromStatic)) {
        if (!p.parameter->Known() || IsStaticOffset(p.name)) {
            continue;
        }
        for (const NamedParameter& mine : own) {
            if (mine.name == p.name && !mine.parameter->Known()) {
                SetByName(parameters, p.name, p.written, ParameterSource::staticTrial);
                ++taken;
            }
        }
    }
    return taken;
}

// The diameter the file's own knee centres were computed with, where the file gives the knee
// widths but not the diameter.
void DeriveMarkerDiameter(const TrialSource& source, const MarkerTrial& trial,
                          TrialParameters& out) {
    SubjectParameters& p = out.parameters;
    if (p.markerDiameter.Known()) {
        return;
    }
    for (const Side side : kBothSides) {
        if (p.Of(side).kneeWidth.source != ParameterSource::file) {
            return;  // an estimated width would only move its error into the diameter
        }
    }
    const std::size_t frames = trial.frames.size();
    std::vector<std::array<std::optional<Vec3>, 2>> knees(frames);
    bool any = false;
    for (std::size_t f = 0; f < frames; ++f) {
        for (const Side side : kBothSides) {
            const auto centre =
                FileCentre(source.capture, source.room, source.outputs, NamesOf(side).knee, f);
            if (centre) {
                knees[f][static_cast<int>(side)] = source.room.roomToModel * *centre;
                any = true;
            }
        }
    }
    if (!any) {
        return;
    }
    const std::optional<double> diameter = MarkerDiameterFromOutputs(trial, p, knees);
    if (!diameter || *diameter < kSmallestDerivedDiameterMm ||
        *diameter > kLargestDerivedDiameterMm) {
        return;
    }
    p.markerDiameter.Set(*diameter, ParameterSource::estimate);
    out.estimates.push_back("MarkerDiameter " + Number(*diameter, "%.1f") +
                            " mm, estimated: the distance of the file's own knee centres from "
                            "the knee markers, less half the knee widths");
}

void Calibrate(const TrialSource& source, const MarkerTrial& trial,
               const GaitModelSettings& settings, TrialParameters& out) {
    const Capture& capture = *settings.staticTrial;
    const ModelRoom room = ModelRoomOf(capture);
    const std::vector<std::size_t> points = SubjectPointsNamed(capture, source.subject);
    const MarkerTrial standing = TrialFromCapture(capture, points, room);
    const std::string name =
        settings.staticTrialName.empty() ? "the static trial" : settings.staticTrialName;
    out.staticTrial.push_back(name + ", " + std::to_string(standing.frames.size()) + " frames");
    if (const int taken = TakeStaticMeasurements(out.parameters, capture); taken > 0) {
        out.staticTrial.push_back(std::to_string(taken) +
                                  " measurements the trial's file lacks, from its file");
    }
    // The calibration measures the feet and head with the widths the trial is solved with.
    SubjectParameters calibration = out.parameters;
    EstimateMissingParameters(calibration, trial);
    const StaticOffsets offsets = CalibrateStatic(standing, calibration);
    SubjectParameters& p = out.parameters;
    const auto tell = [&](const Parameter& before, const std::optional<double>& found,
                          const std::string& parameter, std::size_t frames) {
        if (!found) {
            out.staticTrial.push_back(parameter + ": not measured (no frame shows it)");
        } else if (before.Known()) {
            out.staticTrial.push_back(
                parameter + " kept " + std::string(ParameterSourceName(before.source)) + " (" +
                Number(before.value, "%.4f") + " rad; the static trial gives " +
                Number(*found, "%.4f") + ")");
        } else {
            out.staticTrial.push_back(parameter + " " + Number(*found, "%.4f") +
                                      " rad, from the static trial (" + std::to_string(frames) +
                                      " frames)");
        }
    };
    for (const Side side : kBothSides) {
        const int k = static_cast<int>(side);
        const std::string s = side == Side::left ? "L" : "R";
        tell(p.Of(side).staticPlantarFlexion, offsets.plantarFlexion[k], s + "StaticPlantFlex",
             offsets.footFrames[k]);
        tell(p.Of(side).staticRotationOffset, offsets.rotation[k], s + "StaticRotOff",
             offsets.footFrames[k]);
    }
    tell(p.headOffset, offsets.headOffset, "HeadOffset", offsets.headFrames);
    ApplyStaticOffsets(p, offsets);
}

}  // namespace

Result<TrialParameters> GatherParameters(const TrialSource& source, const MarkerTrial& trial,
                                         const GaitModelSettings& settings) {
    TrialParameters out;
    out.parameters = ParametersFromFile(source.capture.subjectParameters);
    // The file's own outputs were computed with the file's own widths, not with those given over
    // them: the diameter is derived before they are applied.
    DeriveMarkerDiameter(source, trial, out);
    for (const std::string& assignment : settings.subjectParameters) {
        if (Status applied = ApplyOverride(out.parameters, assignment); !applied) {
            return applied;
        }
    }
    if (settings.staticTrial) {
        Calibrate(source, trial, settings, out);
    }
    std::vector<std::string> estimated = EstimateMissingParameters(out.parameters, trial);
    out.estimates.insert(out.estimates.end(), estimated.begin(), estimated.end());
    return out;
}

std::vector<std::string> DescribeParameters(const SubjectParameters& parameters) {
    std::vector<std::string> lines;
    for (const NamedParameter& p : ListParameters(parameters)) {
        lines.push_back(p.parameter->Known()
                            ? Written(p) + " (" +
                                  std::string(ParameterSourceName(p.parameter->source)) + ")"
                            : p.name + " missing");
    }
    return lines;
}

std::string CountSources(const SubjectParameters& parameters) {
    std::map<ParameterSource, int> counts;
    for (const NamedParameter& p : ListParameters(parameters)) {
        ++counts[p.parameter->source];
    }
    std::string text;
    for (const ParameterSource source :
         {ParameterSource::file, ParameterSource::override, ParameterSource::staticTrial,
          ParameterSource::estimate, ParameterSource::modelDefault, ParameterSource::none}) {
        if (counts[source] > 0) {
            text += (text.empty() ? "" : ", ") + std::to_string(counts[source]) + " " +
                    std::string(ParameterSourceName(source));
        }
    }
    return text;
}

}  // namespace kinovo::cgm
