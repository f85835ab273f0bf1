// A capture read as the Conventional Gait Model reads a trial: one subject's physical markers by
// their Plug-in Gait names, in a room whose up axis is Z and whose unit is the file's own, and the
// model's outputs the file holds beside them (the centres and angles Nexus wrote). The model's
// constructions and its progression take the room's Z as up; a file whose room has another up axis
// is turned (a rotation, never a reflection) so that it does, and everything the model gives back
// is turned back into the file's own coordinates. For the usual Z-up files the turn is the
// identity and the model reads the file's samples exactly as they are stored.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/capture/capture.h"
#include "core/cgm/cgm_markers.h"
#include "core/cgm/model_outputs.h"
#include "core/mapping/role_mapping.h"

namespace kinovo::cgm {

// How the model's room relates to the capture: model = turn * room, both in the file's length
// unit, and how the file's samples (marker space's axes, the file's unit) and marker space
// (centimetres) read in it.
struct ModelRoom {
    Mat3 roomToModel = Mat3::Identity();  // a rotation: the file's up axis to Z
    // The reflection from a stored sample's axes to the file's own room (a signed permutation).
    Mat3 sampleToRoom = Mat3::Identity();
    double unitsPerMillimetre = 1.0;  // of the file's length unit
    double unitsPerCentimetre = 10.0;

    Vec3 FromSample(const Sample3f& s) const {
        return roomToModel * (sampleToRoom * Vec3(s.x, s.y, s.z));
    }
    // A point of the model in the file's own coordinates and unit.
    Vec3 ToRoom(const Vec3& model) const { return roomToModel.transpose() * model; }
    // A point of the model in marker space (centimetres).
    Vec3 ToMarkerSpace(const Vec3& model) const {
        return sampleToRoom.transpose() * ToRoom(model) / unitsPerCentimetre;
    }
    // A direction of the model in marker space's axes.
    Vec3 DirectionToMarkerSpace(const Vec3& model) const {
        return sampleToRoom.transpose() * ToRoom(model);
    }
};

// The model's room of a capture, from its room-to-marker-space mapping and its points' unit.
ModelRoom ModelRoomOf(const Capture& capture);

// The points of the capture that belong to the subject a mapping reads: those of the subject (by
// label prefix) most of the mapping's markers come from; every point where the capture names no
// subjects or the mapping reads none.
std::vector<std::size_t> SubjectPoints(const Capture& capture, const RoleMapping& mapping);
// The points of the capture's subject with that prefix, or of its only subject; every point when
// it has no such subject.
std::vector<std::size_t> SubjectPointsNamed(const Capture& capture, std::string_view subject);

// The subject's markers as the model reads them, every frame of the capture, read on threads
// threads (0: one per core). Of two points with the same marker name the first is read. Missing
// samples stay unseen.
MarkerTrial TrialFromCapture(const Capture& capture, std::span<const std::size_t> points,
                             const ModelRoom& room, unsigned threads = 0);

// Where the file holds the model's own outputs for the subject: the point of each centre or origin
// (LFEP, ...) and of each angle (LHipAngles, ...), by the same names.
struct FileModelOutputs {
    std::array<std::optional<std::size_t>, kPointCount> points;
    std::array<std::optional<std::size_t>, kAngleCount> angles;

    bool Any() const;
};
FileModelOutputs FindFileModelOutputs(const Capture& capture, std::span<const std::size_t> points);

// The file's sample of a centre at frame in the file's own coordinates and unit, or nothing where
// it is missing.
std::optional<Vec3> FileCentre(const Capture& capture, const ModelRoom& room,
                               const FileModelOutputs& outputs, Point point, std::size_t frame);
// The file's angle at frame as the file wrote it (degrees, the model's component order), or
// nothing where it is missing.
std::optional<Vec3> FileAngle(const Capture& capture, const ModelRoom& room,
                              const FileModelOutputs& outputs, Angle angle, std::size_t frame);

}  // namespace kinovo::cgm
