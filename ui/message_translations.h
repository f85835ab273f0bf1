// The interface's side of the messages of the layers below: for every message id, its English
// pattern marked for translation in the context "kinovo::Message" and filed under the id's key,
// so the translation is found by the id (LocalMessage) and never by the wording of a sentence.
// A few ids keep their English wording in every language and have no translation.
#pragma once

#include <span>

#include "core/message_id.h"

namespace kinovo {

inline constexpr const char* kMessageContext = "kinovo::Message";

struct MessageTranslation {
    MessageId id;
    // As QT_TRANSLATE_NOOP3 gives them: the English pattern, and the key that tells translations
    // of the same English apart.
    struct {
        const char* source;
        const char* key;
    } text;
};

// Every translated id once.
std::span<const MessageTranslation> MessageTranslations();

// The ids shown in their English wording in every language: text from outside the program, and
// the short record's message.
std::span<const MessageId> MessagesKeptInEnglish();

// The entry of id; null for an id kept in English (and MessageId::none).
const MessageTranslation* FindMessageTranslation(MessageId id);

}  // namespace kinovo
