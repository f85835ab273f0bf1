// Any file of markers the programs open, told apart by its content rather than its name: a C3D
// file (its parameter section's signature), a TRC file (its "PathFileType" line) or, failing both,
// a take text. Each comes back as the one marker-data value, every marker of the file included.
#pragma once

#include <span>
#include <string>

#include "core/io/capture_read_options.h"
#include "core/io/take_text_reader.h"
#include "core/marker_data.h"
#include "core/result.h"

namespace kinovo {

enum class MarkerFileKind { takeText, c3d, trc };

MarkerFileKind RecogniseMarkerFile(std::span<const std::byte> bytes);

// A file read: its kind, and how the take-text reading went where it was one (its result carries
// the details of the take-text refusals, which keep their own messages).
struct MarkerFileReading {
    MarkerFileKind kind = MarkerFileKind::takeText;
    TakeLoadResult takeText;
    Result<MarkerData> data = Status::Failure("Nothing has been read.");
    // A take text read with its roles apart (TakeTextMarkers::rolesApart): the other markers.
    MarkerData takeTextOthers;
};

// Reads bytes as the kind their content shows. A take text must give every marker role (a missing
// one is refused, as it always was); the capture files give what they hold. progress, where given,
// is told how the reading of a take text or a TRC file goes, and can stop it (see ReadTakeText,
// ReadTrc); a C3D file, read at gigabytes a second, is read in one step.
MarkerFileReading ReadMarkerFile(std::span<const std::byte> bytes,
                                 const CaptureReadOptions& options = {},
                                 const TextProgress& progress = {});

}  // namespace kinovo
