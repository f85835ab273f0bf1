#include "core/cgm/static_calibration.h"

#include "core/cgm/cardan_angles.h"
#include "core/cgm/lower_body.h"
#include "core/cgm/model_outputs.h"
#include "core/cgm/model_settings.h"
#include "core/cgm/progression.h"
#include "core/cgm/sides.h"
#include "core/cgm/upper_body.h"

namespace kinovo::cgm {

namespace {

struct Mean {
    double sum = 0.0;
    std::size_t count = 0;
    void Add(double v) {
        sum += v;
        ++count;
    }
    std::optional<double> Value() const {
        return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
    }
};

// The foot the model reports in the static trial: from the toe to the heel.
std::optional<Mat3> HeelFoot(const MarkerFrame& m, const SideNames& n, const Mat3& torsioned,
                             const StaticOptions& options, double soleDelta) {
    if (!m.Has(n.hee)) {
        return std::nullopt;
    }
    Vec3 heel = m.At(n.hee);
    if (options.footFlat) {
        heel.z() = m.At(n.toe).z() + soleDelta;
    }
    return AxesFromZY(heel - m.At(n.toe), torsioned.col(1));
}

}  // namespace

StaticOffsets CalibrateStatic(const MarkerTrial& trial, const SubjectParameters& parameters,
                              const StaticOptions& options) {
    SubjectParameters plain = parameters;
    for (SideParameters& s : plain.sides) {
        s.staticPlantarFlexion = {};
        s.staticRotationOffset = {};
    }
    plain.headOffset = {};
    const ModelSettings settings = MakeModelSettings(plain, trial.unitsPerMillimetre);
    std::optional<Mat3> level = ProgressionAxes(trial, Body::upper);
    if (!level) {
        level = ProgressionAxes(trial, Body::lower);
    }
    Mean plantarFlexion[2];
    Mean rotation[2];
    Mean head;
    for (const MarkerFrame& m : trial.frames) {
        FrameOutputs out;
        SolveLowerBody(m, settings, out);
        for (const Side side : kBothSides) {
            const SideNames& n = NamesOf(side);
            if (!out.Has(n.foot)) {
                continue;
            }
            const Mat3& markersFoot = out.Of(n.foot).axes;
            const Parameter& sole = plain.Of(side).soleDelta;
            const double soleDelta = sole.Known() ? sole.value * trial.unitsPerMillimetre : 0.0;
            const auto heelFoot = HeelFoot(m, n, out.Of(n.torsionedTibia).axes, options, soleDelta);
            if (!heelFoot) {
                continue;
            }
            // The dynamic foot is the markers' foot turned by Ry(-flexion) Rx(-lateral rotation).
            const CardanAngles turn = DecomposeYXZ(markersFoot.transpose() * *heelFoot);
            const int k = static_cast<int>(side);
            plantarFlexion[k].Add(-turn.aboutY);
            rotation[k].Add(-n.lateral * turn.aboutX);
        }
        if (level) {
            if (const auto h = HeadFrame(m, 0.0)) {
                head.Add(DecomposeYXZ(h->axes.transpose() * *level).aboutY);
            }
        }
    }
    StaticOffsets offsets;
    for (int k = 0; k < 2; ++k) {
        offsets.plantarFlexion[k] = plantarFlexion[k].Value();
        offsets.rotation[k] = rotation[k].Value();
        offsets.footFrames[k] = plantarFlexion[k].count;
    }
    offsets.headOffset = head.Value();
    offsets.headFrames = head.count;
    return offsets;
}

int ApplyStaticOffsets(SubjectParameters& parameters, const StaticOffsets& offsets) {
    int set = 0;
    const auto fill = [&set](Parameter& p, const std::optional<double>& value) {
        if (!p.Known() && value) {
            p.Set(*value, ParameterSource::staticTrial);
            ++set;
        }
    };
    for (const Side side : kBothSides) {
        const int k = static_cast<int>(side);
        fill(parameters.Of(side).staticPlantarFlexion, offsets.plantarFlexion[k]);
        fill(parameters.Of(side).staticRotationOffset, offsets.rotation[k]);
    }
    fill(parameters.headOffset, offsets.headOffset);
    return set;
}

}  // namespace kinovo::cgm
