// What the document tells the parts of the program that show it (the scene views, the player bar,
// the status bar, the main window). They register on the document's one list of listeners and
// hear of every change through these calls, so a new pane (a plot, a second view) is one more
// listener and no class of the document changes. Every call has an empty default: a listener
// overrides what it shows.
#pragma once

#include <cstdint>
#include <string>

#include "core/message.h"

namespace kinovo {

class CMainDoc;

class IDocumentListener {
public:
    virtual ~IDocumentListener() = default;

    // A take was chosen: its motion (or none, when it did not load) is on show from frame 0. The
    // player bar takes the new range, a view refits the skin and draws.
    virtual void OnMotionLoaded(const CMainDoc& /*document*/) {}

    // The current frame is to be shown: a seek, or a playback tick that did not wrap.
    virtual void OnPositionShown(std::uint32_t /*frame*/) {}

    // The scene must be drawn now (after a seek).
    virtual void OnRenderRequested() {}

    // A playback tick, at nowMs on the playback clock, has advanced the motion: a view moves the
    // light and draws.
    virtual void OnPlaybackTick(std::uint32_t /*nowMs*/) {}

    // Playback started or stopped.
    virtual void OnPlayingChanged(bool /*playing*/) {}

    // The document's title changed (a file opened, a new document).
    virtual void OnTitleChanged(const std::string& /*title*/) {}

    // Something went wrong that the user must be told about, in the user's language.
    virtual void OnMessage(const Message& /*message*/) {}
};

}  // namespace kinovo
