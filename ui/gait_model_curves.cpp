#include "ui/gait_model_curves.h"

namespace kinovo {

namespace {

constexpr const char* kComponents[3] = {".x", ".y", ".z"};

}  // namespace

std::string GaitModelChannelName(std::size_t channel) {
    const auto angle = static_cast<cgm::Angle>(channel / 3);
    return std::string(cgm::AngleName(angle)) + kComponents[channel % 3];
}

std::optional<std::size_t> FindGaitModelChannel(std::string_view name) {
    for (std::size_t c = 0; c < kGaitModelChannelCount; ++c) {
        if (GaitModelChannelName(c) == name) {
            return c;
        }
    }
    return std::nullopt;
}

QList<QPointF> GaitModelCurvePoints(const cgm::GaitModelResult& result, std::size_t channel) {
    QList<QPointF> points;
    if (channel >= kGaitModelChannelCount || !(result.frameRate > 0.0)) {
        return points;
    }
    const auto angle = static_cast<cgm::Angle>(channel / 3);
    const int component = static_cast<int>(channel % 3);
    points.reserve(static_cast<qsizetype>(result.frames.size()));
    for (std::size_t f = 0; f < result.frames.size(); ++f) {
        const cgm::ModelFrame& frame = result.frames[f];
        if (frame.Has(angle)) {
            points.append(QPointF(f / result.frameRate, frame.Of(angle)[component]));
        }
    }
    return points;
}

}  // namespace kinovo
