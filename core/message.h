// A message for the user as data: what went wrong (a MessageId) and the variable parts its
// pattern's %1, %2... stand for. A part is a text shown as it is (a number, a label, a path, a
// library's own words) or a message of its own, which a translation translates in turn (the fault
// of a line inside "%1, line %2: %3."). FormatMessage makes the English text; the interface makes
// its own language's from the same id and parts.
#pragma once

#include <concepts>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/message_id.h"

namespace kinovo {

struct Message;

class MessageArg {
public:
    MessageArg(std::string text) : m_text(std::move(text)) {}
    MessageArg(std::string_view text) : m_text(text) {}
    MessageArg(const char* text) : m_text(text) {}
    // A count or an index, written as std::to_string writes it.
    template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) MessageArg(Number number)
        : m_text(std::to_string(number)) {}
    MessageArg(Message message);

    bool IsMessage() const { return m_pMessage != nullptr; }
    // The text; empty for a message.
    const std::string& Text() const { return m_text; }
    // Only for a part that IsMessage.
    const Message& Nested() const { return *m_pMessage; }

private:
    std::string m_text;
    // Shared, never changed: a message and its copies hold the same parts.
    std::shared_ptr<const Message> m_pMessage;
};

struct Message {
    MessageId id = MessageId::none;
    std::vector<MessageArg> args;

    bool IsEmpty() const { return id == MessageId::none; }
};

// The message of id with the given parts in the order of their numbers.
template <typename... Args>
Message MakeMessage(MessageId id, Args&&... args) {
    return Message{id, {MessageArg(std::forward<Args>(args))...}};
}

// A text from outside the program's wording, shown as it is; no message for an empty text.
Message PlainMessage(std::string text);

// The English text: the id's pattern with each %n replaced by the n-th part (a nested message by
// its own English text) in one pass, so a part holding "%1" stays as it is. A placeholder without
// a part stays as it is written. Empty for MessageId::none.
std::string FormatMessage(const Message& message);

// Alike in id and parts, nested messages compared in turn.
bool operator==(const Message& a, const Message& b);
bool operator==(const MessageArg& a, const MessageArg& b);

// The English text, for a test's failure output.
std::ostream& operator<<(std::ostream& out, const Message& message);

}  // namespace kinovo
