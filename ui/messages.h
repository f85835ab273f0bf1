// The one channel through which the viewer tells the user about a failure: the layers below give
// their failures back as results with messages, and the windows show those messages here. The
// application installs message boxes; tests install a sink of their own and read the messages.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "core/message.h"

namespace kinovo {

using MessageSink = std::function<void(const std::string& text)>;

// Shows a message of the layers below through the current sink, in the interface language
// (standard error until a sink is installed).
void ShowMessage(const Message& message);
// The same for a text of the viewer's own, already in the interface language.
void ShowMessage(const QString& text);

// Installs sink and returns the previous one; an empty sink restores standard error.
MessageSink SetMessageSink(MessageSink sink);

// Installs a sink for the lifetime of the guard and restores the previous one afterwards.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink sink) : m_previous(SetMessageSink(std::move(sink))) {}
    ~ScopedMessageSink() { SetMessageSink(std::move(m_previous)); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink m_previous;
};

}  // namespace kinovo
