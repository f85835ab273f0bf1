// The names a batch's outputs are made from: one per input, different for every input. A built-in
// take is "take_130"; a file is named by its name without its extension, and where inputs share
// that name, by as many of their folders as tell them apart ("d1/a.c3d" and "d2/a.c3d" become
// "d1_a" and "d2_a"), then by their extensions ("a_c3d", "a_trc"), then by a number. Characters
// that could lead out of the batch's folder ('/', '\\', control characters) become '_'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/take_source.h"

namespace kinovo {

std::vector<std::string> BatchNames(const std::vector<TakeSource>& takes);

// A name made of a file's text (a subject's name from its labels, a folder's) safe as part of a
// file name.
std::string FileNamePart(std::string_view name);

}  // namespace kinovo
