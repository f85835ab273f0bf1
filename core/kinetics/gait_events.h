// The events of a walk on the take's time line: foot strikes and foot offs of either foot, and any
// other event a lab marked. A recording's own events (its EVENT group, or else the header's block)
// are taken as written; a recording with force platforms and no events of its own gets the foot
// strikes and foot offs its plates show, marked as detected.
//
// A foot strikes a plate where the plate's vertical force rises past the threshold and comes off
// it where the force falls back under; a contact is a stance only when it lasts kShortestStance
// (briefer ones are a touch or noise), and contacts that part for less than kLongestDropout are
// one. The foot is the one nearest the centre of pressure at the strike. A contact already under
// way at the first sample has no strike, one still under way at the last no foot off.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/capture/capture.h"
#include "core/kinetics/ground_reactions.h"

namespace kinovo {

enum class GaitSide { left, right, general };
enum class GaitEventKind { footStrike, footOff, other };

// The shortest contact taken for a stance and the longest break within one, in seconds.
inline constexpr double kShortestStance = 0.05;
inline constexpr double kLongestDropout = 0.02;

struct GaitEvent {
    GaitSide side = GaitSide::general;
    GaitEventKind kind = GaitEventKind::other;
    std::string context;  // as the file writes it ("Left"), or the side's name when detected
    std::string label;    // as the file writes it ("Foot Strike"), or the kind's name
    double time = 0.0;    // seconds from the take's first frame
    bool detected = false;
    std::size_t plate = 0;  // the plate a detected event was seen on
};

// The side a context names ("Left", "right", "L") and the kind a label names ("Foot Strike",
// "Heel Strike", "Foot Off", "Toe Off").
GaitSide SideOfContext(std::string_view context);
GaitEventKind KindOfLabel(std::string_view label);
std::string_view SideName(GaitSide side);       // "Left", "Right", "General"
std::string_view KindName(GaitEventKind kind);  // "Foot Strike", "Foot Off", "Event"

// Where a foot is at a frame, in marker space (cm): false when it is not known there.
using FootLocator = std::function<bool(std::size_t frame, GaitSide side, Point3d& foot)>;

// The foot strikes and foot offs the plates show, in time order. room turns the plates'
// centres of pressure into marker space to compare them with the feet.
std::vector<GaitEvent> DetectGaitEvents(const GroundReactions& reactions,
                                        const RoomToMarkerSpace& room, int upAxis, double frameRate,
                                        const FootLocator& feet);

// The recording's own events on the take's time line (times from its first frame), in time order:
// the EVENT group's, or the header's where the group has none.
std::vector<GaitEvent> RecordedGaitEvents(const Capture& capture);

// The recording's events, or, where it has none and its plates give some, the detected ones.
std::vector<GaitEvent> TakeGaitEvents(const Capture& capture, const GroundReactions& reactions,
                                      const FootLocator& feet);

}  // namespace kinovo
