// Where a take comes from: a built-in take by its id, or a file of the user's. Every program reads
// a take through here, so "a take by id or from a file" is decided in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/io/file_bytes.h"
#include "core/io/take_text_reader.h"

namespace kinovo {

struct TakeSource {
    std::optional<int> takeId;  // a built-in take
    std::string path;           // otherwise, a file

    static TakeSource BuiltIn(int id) { return {id, {}}; }
    static TakeSource File(std::string filePath) { return {std::nullopt, std::move(filePath)}; }
};

// Reads the take text the source names, with the markers asked for. A built-in id without a text
// is reported as "Take %d is not available."; a file that cannot be read as "The file "PATH" cannot
// be read.", and one that changed while it was read as ChangedWhileRead says, both with
// no data. progress, where given, is told how the reading goes and can stop it; threads are as
// many as the reading may use (ReadTakeText).
TakeTextReading ReadTake(const TakeSource& source, TakeTextMarkers markers = TakeTextMarkers::roles,
                         const TextProgress& progress = {}, unsigned threads = 0);

// progress, for a reading of a mapped file's bytes that gives back the memory of what it has
// passed over: an hour-long take need not stay resident while its samples fill. bytes must
// outlive the reading.
TextProgress GivingBackPassedBytes(const FileBytes& bytes, TextProgress progress = {});

}  // namespace kinovo
