// What the core gives back from an operation that can fail: success, or a failure with a message
// that tells the user what is wrong. The core never prints and never shows anything; the layer
// above decides where the message goes (a message box, standard error, a test's assertion) and in
// which language (core/message.h). Operations that cannot fail return their value, or nothing.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/message.h"

namespace kinovo {

class Status {
public:
    // Success.
    Status() = default;
    static Status Ok() { return {}; }
    // A failure that tells the user the message.
    static Status Failure(kinovo::Message message) { return Status(std::move(message)); }
    // A failure with the message of id and its parts: Failure(MessageId::trcNoFrames, line).
    template <typename... Args>
    static Status Failure(MessageId id, Args&&... args) {
        return Status(MakeMessage(id, std::forward<Args>(args)...));
    }
    // A failure whose words come from outside the program's own (a library's error, a usage
    // error), shown as they are in every language; an empty text makes a silent failure.
    static Status Failure(std::string text) { return Status(PlainMessage(std::move(text))); }
    // A failure with nothing to tell the user.
    static Status Silent() { return Status(kinovo::Message{}); }

    bool Succeeded() const { return m_bSucceeded; }
    explicit operator bool() const { return m_bSucceeded; }
    // The English text; empty for success and for a silent failure.
    const std::string& Message() const { return m_text; }
    // The message as data, for a translation; MessageId::none for success.
    const kinovo::Message& GetMessage() const { return m_message; }

private:
    explicit Status(kinovo::Message message)
        : m_bSucceeded(false), m_message(std::move(message)), m_text(FormatMessage(m_message)) {}

    bool m_bSucceeded = true;
    kinovo::Message m_message;
    std::string m_text;
};

// A value, or the failure that kept it from being made.
template <typename T>
class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    // failure must not have succeeded: a result without a value is a failure.
    Result(Status failure) : m_status(std::move(failure)) {
        if (m_status.Succeeded()) {
            m_status = Status::Failure(MessageId::noResult);
        }
    }

    bool Succeeded() const { return m_value.has_value(); }
    explicit operator bool() const { return Succeeded(); }
    const Status& GetStatus() const { return m_status; }
    const std::string& Message() const { return m_status.Message(); }

    // Only for a result that succeeded.
    const T& Value() const& { return *m_value; }
    T& Value() & { return *m_value; }
    T&& Value() && { return std::move(*m_value); }

private:
    std::optional<T> m_value;
    Status m_status;
};

}  // namespace kinovo
