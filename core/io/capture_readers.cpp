#include "core/io/capture_readers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "core/io/c3d_reader.h"
#include "core/io/take_text_reader.h"
#include "core/io/trc_reader.h"

namespace kinovo {

namespace {

std::string_view AsText(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class CC3dReader : public ICaptureReader {
public:
    std::string_view Name() const override { return "C3D"; }
    std::string_view FileKind() const override { return "C3D files"; }
    std::span<const std::string_view> Extensions() const override { return kExtensions; }
    bool LooksLike(std::span<const std::byte> bytes) const override { return LooksLikeC3d(bytes); }
    Result<Capture> Read(std::span<const std::byte> bytes, const CaptureReadOptions& options,
                         const TextProgress&) const override {
        // Read at gigabytes a second: in one step.
        return ReadC3d(bytes, options);
    }

private:
    static constexpr std::array<std::string_view, 1> kExtensions = {"c3d"};
};

class CTrcReader : public ICaptureReader {
public:
    std::string_view Name() const override { return "TRC"; }
    std::string_view FileKind() const override { return "TRC files"; }
    std::span<const std::string_view> Extensions() const override { return kExtensions; }
    bool LooksLike(std::span<const std::byte> bytes) const override {
        return LooksLikeTrc(AsText(bytes));
    }
    Result<Capture> Read(std::span<const std::byte> bytes, const CaptureReadOptions& options,
                         const TextProgress& progress) const override {
        return ReadTrc(AsText(bytes), options, progress);
    }

private:
    static constexpr std::array<std::string_view, 1> kExtensions = {"trc"};
};

class CTakeTextReader : public ICaptureReader {
public:
    std::string_view Name() const override { return "take text"; }
    std::string_view FileKind() const override { return "Take texts"; }
    std::span<const std::string_view> Extensions() const override { return kExtensions; }
    // A take's header starts with its Field column.
    bool LooksLike(std::span<const std::byte> bytes) const override {
        std::string_view text = AsText(bytes.first(std::min<std::size_t>(bytes.size(), 64)));
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        return start != std::string_view::npos && text.substr(start).starts_with("Field") &&
               (text.size() == start + 5 ||
                std::isspace(static_cast<unsigned char>(text[start + 5])));
    }
    Result<Capture> Read(std::span<const std::byte> bytes, const CaptureReadOptions& options,
                         const TextProgress& progress) const override {
        TakeTextReading reading =
            ReadTakeText(AsText(bytes), TakeTextMarkers::all, progress, options.threads);
        if (!reading.result) {
            return reading.result.failure;
        }
        return TakeTextCapture(std::move(reading.data));
    }

private:
    static constexpr std::array<std::string_view, 2> kExtensions = {"txt", "take"};
};

const CC3dReader kC3d;
const CTrcReader kTrc;
const CTakeTextReader kTakeText;
const std::array<const ICaptureReader*, 3> kReaders = {&kC3d, &kTrc, &kTakeText};

std::string LowerExtension(std::string_view path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

std::span<const ICaptureReader* const> CaptureReaders() {
    return kReaders;
}

const ICaptureReader& ChooseCaptureReader(std::span<const std::byte> bytes, std::string_view path) {
    for (const ICaptureReader* reader : kReaders) {
        if (reader->LooksLike(bytes)) {
            return *reader;
        }
    }
    const std::string extension = LowerExtension(path);
    for (const ICaptureReader* reader : kReaders) {
        const std::span<const std::string_view> extensions = reader->Extensions();
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            return *reader;
        }
    }
    return kTakeText;
}

std::string CaptureFormatList() {
    std::string list;
    for (std::size_t i = 0; i < kReaders.size(); ++i) {
        const std::string_view name = kReaders[i]->Name();
        // "a take text", "a C3D file": a format named by its extension is a kind of file.
        const bool kindOfFile = name.find(' ') == std::string_view::npos;
        const std::string phrase = "a " + std::string(name) + (kindOfFile ? " file" : "");
        list += (i == 0 ? "" : i + 1 == kReaders.size() ? " or " : ", ") + phrase;
    }
    return list;
}

Result<Capture> ReadCapture(std::span<const std::byte> bytes, std::string_view path,
                            const CaptureReadOptions& options, const TextProgress& progress) {
    return ChooseCaptureReader(bytes, path).Read(bytes, options, progress);
}

}  // namespace kinovo
