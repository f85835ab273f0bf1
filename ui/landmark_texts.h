// The landmarks of the core's table (core/landmarks/landmark_table.h), their sides and the body
// parts as the interface shows them, in the interface language: the core keeps one English
// description per landmark for its reports, and the interface files each description's
// translation under the landmark's id, in the context "kinovo::Landmark".
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "core/landmarks/assignable_landmarks.h"
#include "core/landmarks/body_parts.h"

namespace kinovo {

inline constexpr const char* kLandmarkContext = "kinovo::Landmark";

struct LandmarkDescription {
    std::string_view id;  // the landmark's id in the core's table
    // As QT_TRANSLATE_NOOP3 gives them: the English description and the id as its key.
    struct {
        const char* source;
        const char* key;
    } text;
};

// Every landmark of the core's table once, in its order.
std::span<const LandmarkDescription> LandmarkDescriptions();

// The landmark's description in the interface language ("anterior superior iliac spine").
QString LandmarkDescriptionText(std::size_t landmark);

// "left", "right"; empty for the midline.
QString SideText(landmarks::Side side);

// The landmark as a dialog names it: its description with a capital, then its side and number
// ("Anterior superior iliac spine (left)", "Numbered marker of a thigh cluster (right, no. 1)").
QString LandmarkText(const landmarks::LandmarkRef& ref);

// "Pelvis", "Left arm", ...; "Equipment" for none.
QString BodyPartText(std::optional<landmarks::BodyPart> part);

}  // namespace kinovo
