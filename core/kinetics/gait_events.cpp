#include "core/kinetics/gait_events.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace kinovo {

namespace {

std::string Lower(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

double Component(const RoomPoint& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

struct Contact {
    std::size_t first = 0;  // the first sample over the threshold
    std::size_t end = 0;    // the first sample under it again
};

// The runs of samples whose vertical force passes the threshold, breaks shorter than
// maxBreak samples closed and runs shorter than minLength samples dropped.
std::vector<Contact> Contacts(const PlateReactions& plate, std::size_t samples, int up,
                              double threshold, std::size_t minLength, std::size_t maxBreak) {
    std::vector<Contact> runs;
    bool on = false;
    for (std::size_t s = 0; s < samples; ++s) {
        const bool loaded = Component(plate.Force(s), up) > threshold;
        if (loaded && !on) {
            if (!runs.empty() && s - runs.back().end <= maxBreak) {
                on = true;  // the same contact, after a short break
                continue;
            }
            runs.push_back({s, samples});
            on = true;
        } else if (!loaded && on) {
            runs.back().end = s;
            on = false;
        }
    }
    if (on) {
        runs.back().end = samples;
    }
    std::erase_if(runs, [&](const Contact& c) { return c.end - c.first < minLength; });
    return runs;
}

// The mean centre of pressure over the first tenth of a second of a contact, in marker space.
bool StrikeCentre(const PlateReactions& plate, const Contact& c, std::size_t span,
                  const RoomToMarkerSpace& room, Point3d& out) {
    RoomPoint sum;
    std::size_t n = 0;
    for (std::size_t s = c.first; s < std::min(c.end, c.first + span); ++s) {
        if (plate.HasCentre(s)) {
            const RoomPoint p = plate.Centre(s);
            sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
            ++n;
        }
    }
    if (n == 0) {
        return false;
    }
    const double k = 1.0 / static_cast<double>(n);
    out = room.Apply({sum.x * k, sum.y * k, sum.z * k});
    return true;
}

// The foot nearest the point along the floor (marker space is y up), or general when neither
// foot is known.
GaitSide NearestFoot(const FootLocator& feet, std::size_t frame, const Point3d& at) {
    double best = std::numeric_limits<double>::infinity();
    GaitSide side = GaitSide::general;
    for (const GaitSide s : {GaitSide::left, GaitSide::right}) {
        Point3d foot;
        if (!feet || !feet(frame, s, foot)) {
            continue;
        }
        const double dx = foot.x - at.x;
        const double dz = foot.z - at.z;
        const double d = dx * dx + dz * dz;
        if (d < best) {
            best = d;
            side = s;
        }
    }
    return side;
}

GaitEvent Detected(GaitSide side, GaitEventKind kind, double time, std::size_t plate) {
    GaitEvent e;
    e.side = side;
    e.kind = kind;
    e.context = std::string(SideName(side));
    e.label = std::string(KindName(kind));
    e.time = time;
    e.detected = true;
    e.plate = plate;
    return e;
}

// In time order; an event at no finite time has no place on the time line and is left out.
void SortByTime(std::vector<GaitEvent>& events) {
    std::erase_if(events, [](const GaitEvent& e) { return !std::isfinite(e.time); });
    std::stable_sort(events.begin(), events.end(),
                     [](const GaitEvent& a, const GaitEvent& b) { return a.time < b.time; });
}

}  // namespace

GaitSide SideOfContext(std::string_view context) {
    const std::string c = Lower(context);
    if (c == "left" || c == "l") {
        return GaitSide::left;
    }
    if (c == "right" || c == "r") {
        return GaitSide::right;
    }
    return GaitSide::general;
}

GaitEventKind KindOfLabel(std::string_view label) {
    const std::string l = Lower(label);
    if (l.find("strike") != std::string::npos || l.find("contact") != std::string::npos) {
        return GaitEventKind::footStrike;
    }
    if (l.find("off") != std::string::npos) {
        return GaitEventKind::footOff;
    }
    return GaitEventKind::other;
}

std::string_view SideName(GaitSide side) {
    switch (side) {
        case GaitSide::left:
            return "Left";
        case GaitSide::right:
            return "Right";
        case GaitSide::general:
            break;
    }
    return "General";
}

std::string_view KindName(GaitEventKind kind) {
    switch (kind) {
        case GaitEventKind::footStrike:
            return "Foot Strike";
        case GaitEventKind::footOff:
            return "Foot Off";
        case GaitEventKind::other:
            break;
    }
    return "Event";
}

std::vector<GaitEvent> DetectGaitEvents(const GroundReactions& reactions,
                                        const RoomToMarkerSpace& room, int upAxis, double frameRate,
                                        const FootLocator& feet) {
    std::vector<GaitEvent> events;
    if (!(reactions.rate > 0.0) || !(frameRate > 0.0) || reactions.samplesPerFrame == 0) {
        return events;
    }
    const auto samplesOf = [&](double seconds) {
        return static_cast<std::size_t>(std::ceil(seconds * reactions.rate));
    };
    const std::size_t perFrame = reactions.samplesPerFrame;
    for (std::size_t p = 0; p < reactions.plates.size(); ++p) {
        const PlateReactions& plate = reactions.plates[p];
        if (!plate.computed) {
            continue;
        }
        for (const Contact& c : Contacts(plate, reactions.sampleCount, upAxis, reactions.threshold,
                                         samplesOf(kShortestStance), samplesOf(kLongestDropout))) {
            Point3d centre;
            GaitSide side = GaitSide::general;
            if (StrikeCentre(plate, c, samplesOf(0.1), room, centre)) {
                side = NearestFoot(feet, c.first / perFrame, centre);
            }
            if (c.first > 0) {
                events.push_back(Detected(side, GaitEventKind::footStrike,
                                          static_cast<double>(c.first) / reactions.rate, p));
            }
            if (c.end < reactions.sampleCount) {
                events.push_back(Detected(side, GaitEventKind::footOff,
                                          static_cast<double>(c.end) / reactions.rate, p));
            }
        }
    }
    SortByTime(events);
    return events;
}

std::vector<GaitEvent> RecordedGaitEvents(const Capture& capture) {
    std::vector<GaitEvent> events;
    const double rate = capture.points.FrameRate();
    // Event times count from the file's frame 1; the take starts at its first frame.
    const double start =
        rate > 0.0 ? static_cast<double>(std::max(capture.points.FirstFrame(), 1L) - 1) / rate
                   : 0.0;
    for (const CaptureEvent& recorded : capture.events.events) {
        GaitEvent e;
        e.side = SideOfContext(recorded.context);
        e.kind = KindOfLabel(recorded.label);
        e.context = recorded.context;
        e.label = recorded.label;
        e.time = recorded.time - start;
        events.push_back(std::move(e));
    }
    if (events.empty()) {
        for (const HeaderEvent& recorded : capture.events.header) {
            GaitEvent e;
            e.label = recorded.label;
            e.time = recorded.time - start;
            events.push_back(std::move(e));
        }
    }
    SortByTime(events);
    return events;
}

std::vector<GaitEvent> TakeGaitEvents(const Capture& capture, const GroundReactions& reactions,
                                      const FootLocator& feet) {
    std::vector<GaitEvent> events = RecordedGaitEvents(capture);
    if (!events.empty() || !reactions.HasAny()) {
        return events;
    }
    const char up = capture.info.upAxis;
    return DetectGaitEvents(reactions, capture.room,
                            up == 'x'   ? 0
                            : up == 'y' ? 1
                                        : 2,
                            capture.points.FrameRate(), feet);
}

}  // namespace kinovo
