// The one interface of every capture-file format: a reader says whether bytes look like its
// format, and reads bytes into a capture (core/capture/capture.h) or a failure that says what is
// wrong with the file in the format's own terms. Readers allocate only after the sizes they read
// were checked against the bytes they have, and never print: the caller shows the message.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/capture/capture.h"
#include "core/io/capture_read_options.h"
#include "core/io/reading_progress.h"
#include "core/result.h"

namespace kinovo {

class ICaptureReader {
public:
    virtual ~ICaptureReader() = default;

    // The format as the user knows it: "C3D", "TRC", "take text".
    virtual std::string_view Name() const = 0;
    // What a file dialog lists it as: "C3D files".
    virtual std::string_view FileKind() const = 0;
    // File name extensions of the format, lower case, without the dot.
    virtual std::span<const std::string_view> Extensions() const = 0;
    // Whether the bytes look like this format by their content (cheap: a signature, a first
    // line).
    virtual bool LooksLike(std::span<const std::byte> bytes) const = 0;
    // Reads the whole file. progress, where given, is told how a long reading goes and can stop
    // it (the reading then fails with CancelledLoad()); a reader that reads in one step
    // tells it nothing.
    virtual Result<Capture> Read(std::span<const std::byte> bytes,
                                 const CaptureReadOptions& options,
                                 const TextProgress& progress) const = 0;
};

}  // namespace kinovo
