// How a file's label is read before it is matched against the conventions' names: the subject's
// name in front ("Derrick:LASI") is split off, and the rest is compared without case and without
// the separators capture programs put between words (. _ - and spaces), so that "R.ASIS",
// "r_asis" and "R ASIS" are one name. Words are also cut where the case changes ("pRightASI",
// "WaistLFront"), for the side written last ("ASIS_L").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinovo::landmarks {

struct SubjectAndName {
    std::string_view subject;  // before the last colon; empty without one
    std::string_view name;     // after it
};

SubjectAndName SplitSubject(std::string_view label);

// Lower case (ASCII letters only), separators left out.
std::string NormalisedKey(std::string_view text);

// The words of a name, lower case: cut at separators, where a lower-case letter is followed by an
// upper-case one, and before the last of a run of capitals that a lower-case letter follows
// ("LFront" -> "l", "front"). Digits stay with the letters before them.
std::vector<std::string> LabelWords(std::string_view name);

}  // namespace kinovo::landmarks
