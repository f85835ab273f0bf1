// The reader of C3D files, the binary format that optical capture systems (Vicon, Qualisys,
// Motion Analysis, ...) export. A file is 512-byte blocks: a header block, a parameter section
// that describes everything else (c3d_parameters.h), and a data section of frames, each holding
// every 3-D point (x, y, z and a residual word) followed by the analog samples recorded during the
// frame. The reader delivers the whole recording as a capture: the points in marker space like
// every other reader (see marker_space.h), the analog channels, force platforms, events, subject
// parameters and the parameter table (c3d_sections.h); what it met and settled on the way goes
// into the capture's info and notes.
//
// Every count, pointer and size the file declares is checked against the bytes there are before
// anything is allocated or read: a broken file is refused with a message saying what is wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/capture/capture.h"
#include "core/io/c3d_layout.h"
#include "core/io/capture_read_options.h"
#include "core/result.h"

namespace kinovo {

// C3D files are counted in blocks of 512 bytes, the first block being number 1.
constexpr std::size_t kC3dBlockSize = 512;
// The second byte of a C3D file: the key 'P' of files holding 3-D points.
constexpr std::uint8_t kC3dPointKey = 0x50;
// The header's 16-bit last-frame word at its largest: the count is then in the parameters.
constexpr std::uint16_t kC3dSaturatedFrame = 65535;

// Whether the bytes start the way a C3D file does: a parameter pointer and the 'P' key in the
// header, and a known processor type where the pointer points. Cheap; reads at most 4 bytes past
// the header.
bool LooksLikeC3d(std::span<const std::byte> bytes);

Result<Capture> ReadC3d(std::span<const std::byte> bytes, const CaptureReadOptions& options = {});

}  // namespace kinovo
