// A short fingerprint of the labels a capture file holds, so that what the user did for one file
// (a marker set assigned by hand) is found again for every file recorded with the same labels. The
// labels are taken as a set: their order in the file does not count, their case and spelling do.
#pragma once

#include <span>
#include <string>

namespace kinovo {

// 16 hexadecimal digits: FNV-1a (64 bits) over the sorted labels, each preceded by its length so
// that no two lists run together into the same bytes. The same on every machine and in every
// version of the program, unlike std::hash, so it can be stored in the settings.
std::string LabelDigest(std::span<const std::string> labels);

}  // namespace kinovo
