// The reader of take texts, the token format the built-in takes are written in (and take files of
// the same format from disk).
//
// A take text is one sequence of blank-separated tokens. Records end with the two-character token
// backslash-n. Record 0 is the header ("Field", "Time", then one token per data column such as
// "20070727:ankle_left:X"); every further record is one frame of values in millimetres, in a
// capture room with Z up, 100 frames per second (the Time column is not read). A marker role is
// found in the header by its key (":head:" for head): the first header token holding the key starts
// its three columns, whatever the axis letters of the next two say.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/capture/capture.h"
#include "core/io/reading_progress.h"
#include "core/marker_data.h"
#include "core/marker_roles.h"
#include "core/result.h"

namespace kinovo {

// Take texts are recorded at this rate; the format has no field for it.
inline constexpr double kTakeTextFrameRate = 100.0;

// The solvers measure the body at this row, so a take needs at least one row more.
inline constexpr std::size_t kMeasurementRow = 40;
inline constexpr std::size_t kMinimumFrames = kMeasurementRow + 1;

enum class TakeLoadStatus {
    ok,
    notFound,       // no text under the take id, or the file could not be read
    shortRecord,    // a frame record with fewer values than header tokens
    noRecords,      // a header with no frame record after it
    tooFewFrames,   // fewer frames than the measurement needs
    missingMarker,  // no header token holds the key of a marker, or its columns run past the header
    outOfMemory,    // the take is too large to load
    notFinite,      // a value a marker needs is not a finite number (nan, inf, 1e400)
    cancelled,      // the caller stopped the reading
};

// How a take load went, with the details its message needs and the failure for the user.
struct TakeLoadResult {
    TakeLoadStatus status = TakeLoadStatus::ok;
    std::size_t row = 0;               // shortRecord, notFinite: 0-based index of the frame record
    std::size_t frames = 0;            // tooFewFrames: the number of frame records found
    MarkerId marker = MarkerId::root;  // missingMarker: the first marker not found
    // What to tell the user: success for success, and a silent failure where nothing is to be
    // told (a built-in take's missing marker, which LoadMarkerTable keeps to itself).
    Status failure;

    bool Succeeded() const { return status == TakeLoadStatus::ok; }
    explicit operator bool() const { return Succeeded(); }
    // The English text; empty for success.
    const std::string& Message() const { return failure.Message(); }
};

// The message that tells the user what is wrong with a take; none for success.
// A short record gives "Data lackness is detected at %d-th row!".
kinovo::Message TakeLoadFailureMessage(const TakeLoadResult& result);
// Its English text.
std::string DescribeTakeLoadFailure(const TakeLoadResult& result);

// Which markers a reading keeps: the 32 roles the reconstruction reads (the marker table's
// loading needs no more), or every marker the header lists, the roles first.
enum class TakeTextMarkers { roles, all };

// A take text read: how it went, and the marker data: the roles the header names, in MarkerId
// order and under their role names, up to the first role it misses; with all markers asked for,
// then every other marker whose X, Y and Z columns stand together, once, under its own name.
struct TakeTextReading {
    TakeLoadResult result;
    MarkerData data;
};

// Reads text (which is not copied): one pass that sizes the samples, then one that fills them,
// on `threads` threads (0: one per core) for a text of more than a megabyte, each reading a part
// of the records, with the same data and failures as one thread gives.
// Like the C string a take once was, the text ends at its first NUL byte. A short record, a text
// without frames or with too few, a value a role needs that is not finite, and a text too large
// for memory give no data; a missing role gives the data of the roles before it. A value another
// marker cannot use only makes that sample missing. progress, where given, is told of the bytes
// passed over; stopped by it, the reading gives TakeLoadStatus::cancelled.
TakeTextReading ReadTakeText(std::string_view text,
                             TakeTextMarkers markers = TakeTextMarkers::roles,
                             const TextProgress& progress = {}, unsigned threads = 0);

// A take text's markers as a capture: points only, in the room of every take (millimetres, Z up).
Capture TakeTextCapture(MarkerData points);

}  // namespace kinovo
