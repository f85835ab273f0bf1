// The list of capture-file formats the programs read: the one place a new format is registered.
// kinovo-solve's help, the viewer's file dialog and the choice of reader for a file all come from
// it. A file is read by the first reader its content looks like; a file no content check claims
// goes to the reader its extension names, so that a damaged file says what is wrong with it as the
// format it was meant to be; anything else is read as a take text, the format without a signature.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/io/capture_reader.h"

namespace kinovo {

// C3D, TRC, take text: in the order their content checks are tried.
std::span<const ICaptureReader* const> CaptureReaders();

// The reader for a file of these bytes at path (only its extension is read).
const ICaptureReader& ChooseCaptureReader(std::span<const std::byte> bytes, std::string_view path);

// The formats as a sentence for help texts: "a take text, a C3D file or a TRC file".
std::string CaptureFormatList();

// Reads the bytes with the reader ChooseCaptureReader gives.
Result<Capture> ReadCapture(std::span<const std::byte> bytes, std::string_view path,
                            const CaptureReadOptions& options = {},
                            const TextProgress& progress = {});

}  // namespace kinovo
