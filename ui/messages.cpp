#include "ui/messages.h"

#include <cstdio>
#include <utility>

#include "ui/local_message.h"

namespace kinovo {

namespace {

MessageSink& CurrentSink() {
    static MessageSink sink;
    return sink;
}

}  // namespace

void ShowMessage(const Message& message) {
    ShowMessage(LocalMessage(message));
}

void ShowMessage(const QString& text) {
    const std::string shown = text.toStdString();
    const MessageSink& sink = CurrentSink();
    if (sink) {
        sink(shown);
    } else {
        std::fprintf(stderr, "%s\n", shown.c_str());
    }
}

MessageSink SetMessageSink(MessageSink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace kinovo
