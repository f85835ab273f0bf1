// The ten built-in takes as the File menu offers them: command id, menu text and take id.
#pragma once

#include <array>

namespace kinovo {

struct TakeEntry {
    int commandId;
    const char* name;      // the command's name
    const char* menuText;  // UTF-8
    int takeId;
};

extern const std::array<TakeEntry, 10> kTakeCatalog;

}  // namespace kinovo
