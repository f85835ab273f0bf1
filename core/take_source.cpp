#include "core/take_source.h"

#include <filesystem>

#include "core/io/take_texts.h"

namespace kinovo {

namespace {

TakeTextReading NotFound(Message message) {
    TakeTextReading reading;
    reading.result.status = TakeLoadStatus::notFound;
    reading.result.failure = Status::Failure(std::move(message));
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
            return NotFound(MakeMessage(MessageId::takeNotAvailable, *source.takeId));
        }
        return ReadTakeText(*text, markers, progress, threads);
    }
    // Mapped rather than copied, and given back as the reading passes over it. Only a regular
    // file: reading a pipe or a device could wait for ever.
    std::error_code error;
    Result<FileBytes> file = std::filesystem::is_regular_file(source.path, error)
                                 ? FileBytes::Read(source.path)
                                 : Result<FileBytes>(Status::Silent());
    if (!file) {
        if (file.GetStatus().GetMessage().id == MessageId::fileChangedWhileRead) {
            return NotFound(file.GetStatus().GetMessage());
        }
        return NotFound(MakeMessage(MessageId::fileUnreadable, "\"" + source.path + "\""));
    }
    const FileBytes& bytes = file.Value();
    TakeTextReading reading =
        ReadTakeText(bytes.Text(), markers, GivingBackPassedBytes(bytes, progress), threads);
    // A file that changed while it was read gave a mixture of what it was and what it became:
    // none of it is kept.
    if (const Status unchanged = bytes.CheckUnchanged(); !unchanged) {
        return NotFound(unchanged.GetMessage());
    }
    return reading;
}

}  // namespace kinovo
