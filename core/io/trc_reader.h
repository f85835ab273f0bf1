// The reader of TRC files ("track row column"), the marker text of Motion Analysis systems and of
// OpenSim. A TRC file is tab-separated text: a line starting "PathFileType", a line of header keys
// (DataRate, CameraRate, NumFrames, NumMarkers, Units, OrigDataRate, ...) and a line of their
// values, a line "Frame#", "Time" and the marker names (each followed by two empty fields), a line
// "X1 Y1 Z1 X2 ..." naming the coordinate columns, then one line per frame: frame number, time,
// and x, y, z per marker, an empty field where the marker was not seen. TRC rooms are y-up.
//
// The reader takes the layout from the lines as they are (the number of markers from the
// coordinate line, the frames from the rows there are) and reports what the header declares
// otherwise in the notes. A value that is no number is refused with its line and column.
#pragma once

#include <string_view>

#include "core/capture/capture.h"
#include "core/io/capture_read_options.h"
#include "core/io/reading_progress.h"
#include "core/result.h"

namespace kinovo {

// Whether the text starts the way a TRC file does (with "PathFileType", after a byte-order mark).
bool LooksLikeTrc(std::string_view text);

// Reads a TRC file's text. progress, where given, is told how the reading goes every few thousand
// lines (a pass that counts the frames, then one that reads them); stopped by it, the reading
// fails with CancelledLoad().
Result<Capture> ReadTrc(std::string_view text, const CaptureReadOptions& options = {},
                        const TextProgress& progress = {});

}  // namespace kinovo
