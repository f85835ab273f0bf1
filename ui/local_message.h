// The messages of the layers below in the interface language. A message names its id and gives
// its variable parts (file names, numbers, marker names, or messages of their own); its pattern's
// translation is found by the id (ui/message_translations.h) and filled with the parts, each
// nested message translated in turn. An id kept in English, or one without a translation, shows
// the core's English pattern filled the same way.
#pragma once

#include <QString>

#include "core/message.h"

namespace kinovo {

QString LocalMessage(const Message& message);

}  // namespace kinovo
