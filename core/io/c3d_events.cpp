// The events of a C3D file: the EVENT group's, and the header's block of up to 18.
#include <cmath>
#include <optional>
#include <string>

#include "core/io/c3d_sections.h"
#include "core/io/capture_text.h"

namespace kinovo {

namespace {

// The header's event block, counted in 16-bit words from 1.
constexpr std::size_t kEventKeyWord = 150;     // 12345 where labels have four characters
constexpr std::size_t kEventCountWord = 151;   // how many events (0 to 18)
constexpr std::size_t kEventTimesWord = 153;   // 18 floats
constexpr std::size_t kEventFlagsWord = 189;   // 18 bytes
constexpr std::size_t kEventLabelsWord = 199;  // 18 labels of four characters
constexpr std::size_t kMostHeaderEvents = 18;
constexpr std::uint16_t kFourCharacterLabels = 12345;

std::size_t WordByte(std::size_t word) {
    return 2 * (word - 1);
}

std::vector<HeaderEvent> HeaderEvents(std::span<const std::byte> header, C3dProcessor processor) {
    std::vector<HeaderEvent> events;
    if (header.size() < WordByte(kEventLabelsWord) + 4 * kMostHeaderEvents) {
        return events;
    }
    const std::uint16_t count = ReadC3dWord(&header[WordByte(kEventCountWord)], processor);
    if (count == 0 || count > kMostHeaderEvents) {
        return events;
    }
    const bool fourCharacters =
        ReadC3dWord(&header[WordByte(kEventKeyWord)], processor) == kFourCharacterLabels;
    const std::size_t labelLength = fourCharacters ? 4 : 2;
    for (std::size_t i = 0; i < count; ++i) {
        HeaderEvent event;
        const float time = ReadC3dFloat(&header[WordByte(kEventTimesWord) + 4 * i], processor);
        event.time = std::isfinite(time) ? time : 0.0;
        event.displayed = std::to_integer<std::uint8_t>(header[WordByte(kEventFlagsWord) + i]) != 0;
        const auto* label =
            reinterpret_cast<const char*>(&header[WordByte(kEventLabelsWord) + 4 * i]);
        event.label = PrintableName(TrimField({label, labelLength}));
        events.push_back(std::move(event));
    }
    return events;
}

std::string At(const std::vector<std::string>& strings, std::size_t i) {
    return i < strings.size() ? PrintableName(strings[i]) : std::string();
}

}  // namespace

CaptureEvents ReadC3dEvents(std::span<const std::byte> header, const C3dParameters& parameters) {
    CaptureEvents out;
    out.header = HeaderEvents(header, parameters.Processor());
    const std::size_t used = parameters.Count("EVENT", "USED").value_or(0);
    const C3dParameter* times = parameters.Find("EVENT", "TIMES");
    if (used == 0 || times == nullptr) {
        return out;
    }
    const std::vector<std::string> contexts = parameters.Strings("EVENT", "CONTEXTS");
    const std::vector<std::string> labels = parameters.Strings("EVENT", "LABELS");
    const std::vector<std::string> descriptions = parameters.Strings("EVENT", "DESCRIPTIONS");
    const std::vector<std::string> subjects = parameters.Strings("EVENT", "SUBJECTS");
    // TIMES is (2, USED): minutes, then seconds, of each event; some writers flatten it into one
    // dimension of 2 x USED.
    const bool pairs = (!times->dimensions.empty() && times->dimensions[0] == 2) ||
                       (times->dimensions.size() == 1 && times->ElementCount() == 2 * used);
    for (std::size_t i = 0; i < used; ++i) {
        const std::optional<double> minutes =
            pairs ? parameters.NumberOf(*times, 2 * i) : std::optional<double>(0.0);
        const std::optional<double> seconds = parameters.NumberOf(*times, pairs ? 2 * i + 1 : i);
        if (!minutes || !seconds || !std::isfinite(*minutes) || !std::isfinite(*seconds)) {
            break;
        }
        CaptureEvent event;
        event.context = At(contexts, i);
        event.label = At(labels, i);
        event.description = At(descriptions, i);
        event.subject = At(subjects, i);
        event.time = 60.0 * *minutes + *seconds;
        const std::optional<double> icon = parameters.Number("EVENT", "ICON_IDS", i);
        event.iconId = icon && std::isfinite(*icon) ? static_cast<int>(*icon) : 0;
        out.events.push_back(std::move(event));
    }
    return out;
}

}  // namespace kinovo
