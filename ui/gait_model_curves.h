// The Conventional Gait Model's angles as curves for the plots pane, beside Kinovo's own: one
// channel per angle and component under the model's own names ("LKneeAngles.x", in degrees, the
// model's sign conventions), drawn where the take was solved by the gait model and only at the
// frames the model solved.
#pragma once

#include <QList>
#include <QPointF>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/cgm/gait_model_result.h"

namespace kinovo {

inline constexpr std::size_t kGaitModelChannelCount = cgm::kAngleCount * 3;

// "LKneeAngles.x": the angle's name and its component, as the gait model's table names it.
std::string GaitModelChannelName(std::size_t channel);
std::optional<std::size_t> FindGaitModelChannel(std::string_view name);
// The channel of an angle's component (0, 1, 2 for x, y, z).
inline std::size_t GaitModelChannel(cgm::Angle angle, int component) {
    return static_cast<std::size_t>(angle) * 3 + static_cast<std::size_t>(component);
}

// The channel over the take (time in seconds, degrees), at the frames the model solved it.
QList<QPointF> GaitModelCurvePoints(const cgm::GaitModelResult& result, std::size_t channel);

}  // namespace kinovo
