// The subject's parameters the Conventional Gait Model needs: the clinical measurements (leg
// length, joint widths, inter-ASIS distance, ...), the marker diameter, and the static offsets a
// static trial gives (plantar flexion and rotation offsets of the feet, the head offset). Each
// value remembers where it came from, so that a program can say which values are estimates.
//
// Lengths are kept in millimetres, angles in radians. In a file (a C3D file's PROCESSING group)
// and in an override ("LKneeWidth=105") the values are written as Plug-in Gait writes them:
// lengths in millimetres, the tibial torsion and the thigh and shank rotations in degrees (they
// are entered as clinical measurements), the static offsets computed by the calibration in radians.
#pragma once

#include <span>

#include "core/capture/capture.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"

namespace kinovo::cgm {

enum class ParameterSource { none, file, staticTrial, override, estimate, modelDefault };

std::string_view ParameterSourceName(ParameterSource source);

struct Parameter {
    double value = 0.0;
    ParameterSource source = ParameterSource::none;

    bool Known() const { return source != ParameterSource::none; }
    void Set(double v, ParameterSource s) {
        value = v;
        source = s;
    }
};

enum class Side { left = 0, right = 1 };

struct SideParameters {
    Parameter legLength;               // mm, ASIS to medial malleolus
    Parameter asisTrochanterDistance;  // mm
    Parameter kneeWidth;               // mm
    Parameter ankleWidth;              // mm
    Parameter tibialTorsion;           // radians
    Parameter thighRotation;           // radians: turns the thigh wand's plane about the femur
    Parameter shankRotation;           // radians: turns the tibia wand's plane about the tibia
    Parameter staticPlantarFlexion;    // radians, from the static trial
    Parameter staticRotationOffset;    // radians, from the static trial
    Parameter soleDelta;               // mm, the heel's sole thicker than the toe's (foot flat)
    Parameter shoulderOffset;          // mm, acromion marker to shoulder joint centre
    Parameter elbowWidth;              // mm
    Parameter wristWidth;              // mm, dorsal to palmar at the wrist bar
    Parameter handThickness;           // mm
};

struct SubjectParameters {
    Parameter interAsisDistance;  // mm
    Parameter markerDiameter;     // mm
    Parameter headOffset;         // radians, from the static trial
    SideParameters sides[2];

    SideParameters& Of(Side s) { return sides[static_cast<int>(s)]; }
    const SideParameters& Of(Side s) const { return sides[static_cast<int>(s)]; }
};

// The marker diameter Plug-in Gait takes when the subject's is not given.
inline constexpr double kDefaultMarkerDiameterMm = 14.0;

// How a parameter is written: its name in a file without the side letter ("KneeWidth"; the
// sided ones are "LKneeWidth" or "LeftKneeWidth"), and how many of the kept unit make one written
// unit (degrees to radians for the clinical angles).
struct ParameterName {
    std::string_view name;
    bool sided = false;
    double toKept = 1.0;
};

// Every parameter the model reads, with its name, for listing (kinovo-solve --info).
struct NamedParameter {
    std::string name;  // as written in a file, "LKneeWidth"
    const Parameter* parameter = nullptr;
    double written = 0.0;  // the value in the file's unit
};
std::vector<NamedParameter> ListParameters(const SubjectParameters& parameters);

// Reads every parameter it knows from name/value pairs (a C3D file's PROCESSING group), marked
// as coming from the file; names it does not know are skipped.
SubjectParameters ParametersFromFile(const std::vector<std::pair<std::string, double>>& values,
                                     ParameterSource source = ParameterSource::file);
// The same from a capture's subject parameters.
SubjectParameters ParametersFromFile(std::span<const SubjectParameter> values,
                                     ParameterSource source = ParameterSource::file);

// Applies "NAME=VALUE" (the names and units of a file) over parameters, marked as an override.
// Fails, with a message, for a name the model does not read or a value that is not a finite
// number.
Status ApplyOverride(SubjectParameters& parameters, std::string_view assignment);

// Sets one parameter by its written name and value; false for a name the model does not read.
bool SetByName(SubjectParameters& parameters, std::string_view name, double written,
               ParameterSource source);

}  // namespace kinovo::cgm
