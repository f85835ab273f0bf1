#include "core/message.h"

#include <ostream>

namespace kinovo {

MessageArg::MessageArg(Message message)
    : m_pMessage(std::make_shared<const Message>(std::move(message))) {}

Message PlainMessage(std::string text) {
    if (text.empty()) {
        return {};
    }
    return MakeMessage(MessageId::plainText, std::move(text));
}

std::string FormatMessage(const Message& message) {
    const std::string_view pattern = MessagePattern(message.id);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto number = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (number <= message.args.size()) {
                const MessageArg& arg = message.args[number - 1];
                text += arg.IsMessage() ? FormatMessage(arg.Nested()) : arg.Text();
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

bool operator==(const MessageArg& a, const MessageArg& b) {
    if (a.IsMessage() != b.IsMessage()) {
        return false;
    }
    return a.IsMessage() ? a.Nested() == b.Nested() : a.Text() == b.Text();
}

bool operator==(const Message& a, const Message& b) {
    return a.id == b.id && a.args == b.args;
}

std::ostream& operator<<(std::ostream& out, const Message& message) {
    return out << FormatMessage(message);
}

}  // namespace kinovo
