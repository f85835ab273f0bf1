#include "core/io/marker_file.h"

#include <string_view>

#include "core/io/c3d_reader.h"
#include "core/io/trc_reader.h"

namespace kinovo {

namespace {

std::string_view AsText(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

MarkerFileKind RecogniseMarkerFile(std::span<const std::byte> bytes) {
    if (LooksLikeC3d(bytes)) {
        return MarkerFileKind::c3d;
    }
    if (LooksLikeTrc(AsText(bytes))) {
        return MarkerFileKind::trc;
    }
    return MarkerFileKind::takeText;
}

MarkerFileReading ReadMarkerFile(std::span<const std::byte> bytes,
                                 const CaptureReadOptions& options, const TextProgress& progress) {
    MarkerFileReading reading;
    reading.kind = RecogniseMarkerFile(bytes);
    switch (reading.kind) {
        case MarkerFileKind::c3d:
            reading.data = ReadC3d(bytes, options);
            break;
        case MarkerFileKind::trc:
            reading.data = ReadTrc(AsText(bytes), options, progress);
            break;
        case MarkerFileKind::takeText: {
            TakeTextReading take =
                ReadTakeText(AsText(bytes), options.takeTextMarkers, progress, options.threads);
            reading.takeText = take.result;
            if (take.result) {
                reading.data = std::move(take.data);
                reading.takeTextOthers = std::move(take.others);
            } else {
                reading.data = Status::Failure(take.result.Message());
            }
            break;
        }
    }
    return reading;
}

}  // namespace kinovo
