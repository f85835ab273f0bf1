// The template body's sixteen landmarks: points in the template's own frame (origin at the hip
// joint centre level where the skeleton's root sits, y up, the body's right at negative x) that
// locate its joints and regions. Only the right side is described; the left is its mirror image
// in x. The binding and the fitting read these entries:
//
//   0  top of the trunk           y      8  right wrist            x, y, z
//   1  chest                      x, y   9  right fingertip        x
//   2  start of the head          y     10  right hip joint        x, y, z
//   4  right shoulder joint       x, y, z  11  crotch                 y
//   6  right armpit               x, y  13  right knee             x, y, z
//   7  right elbow                x, y, z  14  right ankle            x, y, z
//                                       15  right sole (ground)    y
//
// Entries 3, 5 and 12 are not read.
//
// The landmark file is text: line k gives landmark k, as the first three fields of the line
// separated by runs of space, comma, slash, tab or newline, each converted as the C library's atof
// converts in the "C" locale (a field that is no number gives 0). At most 511 characters of a line
// are looked at; the rest of a longer line is skipped, so line k always gives landmark k. Further
// fields and lines after the sixteenth are ignored. A field that converts to a value no float can
// hold ("nan", "inf", "1e400") is refused: the binding and the fitting would carry it into every
// vertex they place from it, and the body would lose whole limbs without a word.
#pragma once

#include <array>
#include <cstddef>
#include <istream>

#include "core/math3d.h"
#include "core/result.h"

namespace kinovo {

inline constexpr std::size_t kLandmarkCount = 16;
inline constexpr std::size_t kLandmarkLineLimit = 511;
// Characters that separate the fields of a landmark line.
inline constexpr const char* kLandmarkSeparators = " ,/\t\n";

using Landmarks = std::array<Vector3, kLandmarkCount>;

// Reads the sixteen landmarks. A file that ends before its sixteenth line, or a line with fewer
// than three fields, is incomplete; a field that is not a finite number is refused. Either way the
// result is a failure, landmarks is left unchanged and the caller drops the skin (a body bound to
// made-up zeros would be worse than none). The failure's message goes after the file's name:
// "does not hold the sixteen landmarks." or "gives a value that is not a finite number on line 3:
// "nan"." (lines counted from 1). Nothing past the data is ever read.
Status ReadLandmarks(std::istream& in, Landmarks& landmarks);

// One landmark line's first three fields; false when it has fewer. Exposed for the tests.
bool ParseLandmarkLine(const char* line, Vector3& point);

// The template's segment spans measured between landmarks, all positive.
struct TemplateSpans {
    float upperArm = 0.0f;  // Ua = |L7.x - L4.x|
    float forearm = 0.0f;   // Fa = |L8.x - L7.x|
    float hand = 0.0f;      // Ha = |L9.x - L8.x|
    float thigh = 0.0f;     // Th = |L13.y - L10.y|
    float shin = 0.0f;      // Sh = |L14.y - L13.y|
};

TemplateSpans ComputeTemplateSpans(const Landmarks& landmarks);

}  // namespace kinovo
