// A take made ready for the programs, from whatever file it came. The data flows one way:
//
//   reader -> capture -> mapping -> method -> solution
//
// the file is read by the reader its content or extension calls for (core/io/capture_readers.h)
// into one capture; short gaps of its markers are filled; a marker-set mapping reads its points
// as Kinovo's markers (take texts carry them already); the chosen method, or the one the capture
// and mapping call for, solves the take. A file whose marker set cannot give what the method reads
// still loads, with its markers only: it plays, and the user is told what is missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "core/capture/capture.h"
#include "core/capture/marker_view.h"
#include "core/gap_filling.h"
#include "core/io/capture_read_options.h"
#include "core/mapping/role_mapping.h"
#include "core/marker_roles.h"
#include "core/reconstruction_method.h"
#include "core/reconstruction_settings.h"
#include "core/result.h"
#include "core/solution.h"
#include "core/take_source.h"

namespace kinovo {

struct TakeLoadOptions {
    CaptureReadOptions capture;  // the up axis, over what the file says
    // A built-in mapping's name or a mapping file's path; empty: chosen by the file's labels.
    std::string mapping;
    double fillSeconds = kDefaultMaxGapSeconds;  // gaps up to this long are filled
    // The method asked for. Null: the one the capture and mapping call for
    // (ChooseReconstructionMethod).
    const IReconstructionMethod* method = nullptr;
    ReconstructionSettings settings;  // the low-pass filter, for the methods that use it
    unsigned threads = 0;             // for reading and solving; 0: one per core
    // The subject (label prefix) to solve; empty: every subject the file's labels name.
    std::string subject;
    // Where no mapping is asked for: the mapping file the user assigned to captures of these
    // labels (their positions' labels), or empty for none; asked on the loading thread. A file
    // that does not load is passed over for the labels' own choice, and the summary says why.
    std::function<std::string(std::span<const std::string> labels)> assignedMapping;
    // A static trial of the same subject (a capture file), read beside the take for the methods
    // that calibrate from one (the gait model); empty: none.
    std::string staticTrial;
    // Told now and then, on the loading thread, how far the whole load is (reading the file, then
    // solving the frames), from 0 to 1; answering false cancels the load.
    std::function<bool(double fraction)> progress;
    // Cancels the load once a stop is requested, from any thread.
    std::stop_token stop;
};

// What a load found, for the user (kinovo-solve --info, the viewer's status bar).
struct TakeSummary {
    CaptureInfo capture;
    double frameRate = 0.0;
    std::size_t frames = 0;
    std::size_t markers = 0;
    std::string mapping;  // the mapping used ("kinovo" for take texts)
    // The subjects solved, the followed one first; empty where the file names none.
    std::vector<std::string> subjects;
    // How the file's labels were recognised, in its own labels, a line per body part; empty
    // where a mapping was named or the file carries Kinovo's names.
    std::string markerSet;
    // The body parts the recognised marker set does not cover, each with the labels it needs in
    // the file's own convention; empty when every part is covered or no set was recognised.
    std::string missingParts;
    bool mappingChosen = false;  // chosen by the file's labels rather than asked for
    // The mapping file assigned to the file's labels that read it; empty when none did.
    std::string assignedMapping;
    // Why the mapping file assigned to the labels could not be used; none when it was.
    Message assignedMappingFailure;
    std::vector<MarkerId> missingRoles;  // what keeps the take from being solved
    std::size_t filledSamples = 0;
    std::size_t unsolvedFrames = 0;  // frames the method could pose nothing of
    // The longest gap the load bridges, in frames (the fill length at the take's rate), and what
    // a BVH file makes of the unsolved frames: interpolated across such a gap, or held
    // (core/unsolved_gaps.h).
    std::size_t gapFrames = 0;
    std::size_t interpolatedFrames = 0;
    std::size_t heldFrames = 0;
    std::string method;  // the method that solved it; empty for markers only
    // Why the method was chosen over the default; empty when it was asked for or is the default.
    Message methodReason;
    Message methodFailure;  // why the method could not solve the take; none when it did
    // What the method adds to the description ("Name: value" lines): the parts it left unposed and
    // the lengths it did not measure, what it took for the subject and how it compares with the
    // file.
    std::vector<std::string> methodNotes;
};

// A further body of a recording of several subjects, mapped and solved on its own.
struct LoadedBody {
    std::string subject;  // its label prefix
    RoleMapping mapping;
    MarkerView roles;
    Solution solution;
};

struct LoadedTake {
    // The recording, as read (short gaps of its markers filled), shared and never changed.
    std::shared_ptr<const Capture> capture;
    // Its points as Kinovo's markers.
    RoleMapping mapping;
    // What is drawn of the markers: the roles (in MarkerId order, under their role names) and the
    // positions no role is read from directly, under their own labels.
    MarkerView roles;
    MarkerView others;
    // What the method made of it; no motion for markers only.
    Solution solution;
    TakeSummary summary;
    // A file of several subjects: the subject above (the one followed and framed, its label
    // prefix), and every other one.
    std::string subject;
    std::vector<LoadedBody> otherBodies;

    bool HasMotion() const { return solution.HasMotion(); }
    std::size_t FrameCount() const { return capture ? capture->points.FrameCount() : 0; }
};

// Loads the take the source names. A take text keeps its own refusals and messages (a built-in
// take's missing marker stays silent: the failure's message is then empty); a capture file is
// refused only when it cannot be read at all. A cancelled load fails with CancelledLoad()
// (IsCancelledLoad) and has made nothing: the reading and the solving stop within a few megabytes
// of text or a few hundred frames of the cancel.
Result<LoadedTake> LoadTake(const TakeSource& source, const TakeLoadOptions& options = {});

// Poses every body's figure at the motion's frame (the first body's and every other's); a body
// without a motion, or a frame past its motion, keeps its pose.
void PoseBodies(LoadedTake& take, std::uint32_t frame);

// Whether a load's failure is that it was cancelled, which is nothing to tell the user of.
bool IsCancelledLoad(const Status& status);

// The summary as lines of text ("Frames: 315", ...).
std::string DescribeTake(const TakeSummary& summary);

// The roles as their names, joined by commas.
std::string RoleNames(const std::vector<MarkerId>& roles);

}  // namespace kinovo
