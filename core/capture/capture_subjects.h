// The subjects of a recording. Capture software that tracks several people (or one, named) writes
// each marker's label with its subject's name in front ("Derrick:LASI"); the points of a subject
// are those whose label carries its prefix. A recording without prefixes has one subject, unnamed,
// with every point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kinovo {

struct CaptureSubject {
    std::string name;                 // the prefix without its colon; empty for unprefixed labels
    std::vector<std::size_t> points;  // indices into the capture's points, in order
};

// The subjects the labels name, in the order their first point comes; unprefixed labels form the
// unnamed subject, listed where its first point comes. A label's prefix is everything before its
// last colon.
std::vector<CaptureSubject> FindSubjects(const std::vector<std::string>& labels);

// The part of a label after its subject's prefix ("LASI" of "Derrick:LASI").
std::string_view WithoutSubject(std::string_view label);

}  // namespace kinovo
