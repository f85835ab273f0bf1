#include "core/take_source.h"

#include <cstdio>
#include <filesystem>

#include "core/io/take_texts.h"

namespace kinovo {

namespace {

TakeTextReading NotFound(std::string message) {
    TakeTextReading reading;
    reading.result.status = TakeLoadStatus::notFound;
    reading.result.message = std::move(message);
    return reading;
}

}  // namespace

TextProgress GivingBackPassedBytes(const FileBytes& bytes, TextProgress progress) {
    return [&bytes, progress = std::move(progress)](std::size_t begin, std::size_t end,
                                                    double fraction) {
        bytes.Release(begin, end);
        return !progress || progress(begin, end, fraction);
    };
}

TakeTextReading ReadTake(const TakeSource& source, TakeTextMarkers markers,
                         const TextProgress& progress, unsigned threads) {
    if (source.takeId) {
        const std::optional<std::string_view> text = FindTakeText(*source.takeId);
        if (!text) {
            char message[64];
            std::snprintf(message, sizeof message, "Take %d is not available.", *source.takeId);
            return NotFound(message);
        }
        return ReadTakeText(*text, markers, progress, threads);
    }
    // Mapped rather than copied, and given back as the reading passes over it. Only a regular
    // file: reading a pipe or a device could wait for ever.
    std::error_code error;
    Result<FileBytes> file = std::filesystem::is_regular_file(source.path, error)
                                 ? FileBytes::Read(source.path)
                                 : Result<FileBytes>(Status::Failure("not a regular file"));
    if (!file) {
        const std::string changed = ChangedWhileReadMessage(source.path);
        return NotFound(file.Message() == changed
                            ? changed
                            : "The file \"" + source.path + "\" cannot be read.");
    }
    const FileBytes& bytes = file.Value();
    TakeTextReading reading =
        ReadTakeText(bytes.Text(), markers, GivingBackPassedBytes(bytes, progress), threads);
    // A file that changed while it was read gave a mixture of what it was and what it became:
    // none of it is kept.
    if (const Status unchanged = bytes.CheckUnchanged(); !unchanged) {
        return NotFound(unchanged.Message());
    }
    return reading;
}

}  // namespace kinovo
