#include "core/cgm/parameter_estimates.h"

#include <cstdio>

#include "core/cgm/sides.h"

namespace kinovo::cgm {

namespace {

double Distance(const MarkerFrame& m, Marker a, Marker b) {
    return (m.At(a) - m.At(b)).norm();
}

// The mean, over the frames that saw every marker needed, of a length they measure, in
// millimetres; nothing when no frame saw them all.
template <class Length>
std::optional<double> MeasuredMm(const MarkerTrial& trial, std::initializer_list<Marker> needed,
                                 Length length) {
    double sum = 0.0;
    std::size_t count = 0;
    for (const MarkerFrame& m : trial.frames) {
        bool all = true;
        for (const Marker k : needed) {
            all = all && m.Has(k);
        }
        if (all) {
            sum += length(m);
            ++count;
        }
    }
    if (count == 0 || !(trial.unitsPerMillimetre > 0.0)) {
        return std::nullopt;
    }
    return sum / count / trial.unitsPerMillimetre;
}

std::optional<double> Times(std::optional<double> length, double share) {
    return length ? std::optional<double>(*length * share) : std::nullopt;
}

class CEstimates {
public:
    // Sets p to value when p is missing and value is known, with a line saying how.
    void Fill(Parameter& p, const std::string& name, std::optional<double> value, const char* unit,
              const std::string& how, ParameterSource source = ParameterSource::estimate) {
        if (p.Known() || !value) {
            return;
        }
        p.Set(*value, source);
        char number[48];
        std::snprintf(number, sizeof number, "%.1f", *value);
        m_vLines.push_back(name + " " + number + unit + ", " +
                           std::string(ParameterSourceName(source)) + ": " + how);
    }
    std::vector<std::string> Lines() { return std::move(m_vLines); }

private:
    std::vector<std::string> m_vLines;
};

// A joint's width between its lateral and medial markers (their centres lie a marker's diameter
// farther apart than the skin under them), or a share of the leg length without a medial marker.
void FillWidth(CEstimates& e, Parameter& width, const std::string& name, const MarkerTrial& trial,
               Marker lateral, Marker medial, double diameter, const Parameter& legLength,
               double share) {
    const auto between = MeasuredMm(trial, {lateral, medial}, [&](const MarkerFrame& m) {
        return Distance(m, lateral, medial);
    });
    if (between && *between > diameter) {
        e.Fill(width, name, *between - diameter, " mm",
               "the distance between the lateral and medial markers less a marker's diameter");
        return;
    }
    if (legLength.Known()) {
        char how[64];
        std::snprintf(how, sizeof how, "%.2f of the leg length", share);
        e.Fill(width, name, legLength.value * share, " mm", how);
    }
}

void EstimateLeg(CEstimates& e, SubjectParameters& p, const MarkerTrial& trial, Side side) {
    const SideNames& n = NamesOf(side);
    const std::string s = side == Side::left ? "L" : "R";
    const Marker asis = side == Side::left ? Marker::LASI : Marker::RASI;
    SideParameters& own = p.Of(side);
    e.Fill(own.legLength, s + "LegLength",
           MeasuredMm(trial, {asis, n.kne, n.ank},
                      [&](const MarkerFrame& m) {
                          return Distance(m, asis, n.kne) + Distance(m, n.kne, n.ank);
                      }),
           " mm", "the mean path from the ASIS over the knee marker to the ankle marker");
    const double diameter = p.markerDiameter.value;
    FillWidth(e, own.kneeWidth, s + "KneeWidth", trial, n.kne, n.kneeMedial, diameter,
              own.legLength, kKneeWidthPerLegLength);
    FillWidth(e, own.ankleWidth, s + "AnkleWidth", trial, n.ank, n.ankleMedial, diameter,
              own.legLength, kAnkleWidthPerLegLength);
    if (own.legLength.Known()) {
        e.Fill(own.asisTrochanterDistance, s + "AsisTrocanterDistance",
               EstimatedAsisTrochanterDistance(own.legLength.value), " mm",
               "the model's regression on the leg length");
    }
    for (auto [field, name] : {std::pair{&SideParameters::tibialTorsion, "TibialTorsion"},
                               std::pair{&SideParameters::thighRotation, "ThighRotation"},
                               std::pair{&SideParameters::shankRotation, "ShankRotation"},
                               std::pair{&SideParameters::staticPlantarFlexion, "StaticPlantFlex"},
                               std::pair{&SideParameters::staticRotationOffset, "StaticRotOff"},
                               std::pair{&SideParameters::soleDelta, "SoleDelta"}}) {
        e.Fill(own.*field, s + name, 0.0, "", "taken as zero", ParameterSource::modelDefault);
    }
}

void EstimateArm(CEstimates& e, SubjectParameters& p, const MarkerTrial& trial, Side side) {
    const SideNames& n = NamesOf(side);
    const std::string s = side == Side::left ? "L" : "R";
    SideParameters& own = p.Of(side);
    const auto shoulders =
        MeasuredMm(trial, {Marker::LSHO, Marker::RSHO},
                   [](const MarkerFrame& m) { return Distance(m, Marker::LSHO, Marker::RSHO); });
    e.Fill(own.shoulderOffset, s + "ShoulderOffset",
           Times(shoulders, kShoulderOffsetPerShoulderWidth), " mm",
           "a share of the distance between the shoulder markers");
    e.Fill(own.elbowWidth, s + "ElbowWidth",
           Times(MeasuredMm(trial, {n.sho, n.elb},
                            [&](const MarkerFrame& m) { return Distance(m, n.sho, n.elb); }),
                 kElbowWidthPerUpperArm),
           " mm", "a share of the distance from the shoulder marker to the elbow marker");
    const auto bar = MeasuredMm(trial, {n.wra, n.wrb},
                                [&](const MarkerFrame& m) { return Distance(m, n.wra, n.wrb); });
    e.Fill(own.wristWidth, s + "WristWidth", Times(bar, kWristWidthPerWristBar), " mm",
           "a share of the wrist bar's length");
    e.Fill(own.handThickness, s + "HandThickness", Times(bar, kHandThicknessPerWristBar), " mm",
           "a share of the wrist bar's length");
}

}  // namespace

std::vector<std::string> EstimateMissingParameters(SubjectParameters& p, const MarkerTrial& trial) {
    CEstimates e;
    e.Fill(p.markerDiameter, "MarkerDiameter", kDefaultMarkerDiameterMm, " mm",
           "the markers the model takes when the file names none", ParameterSource::modelDefault);
    e.Fill(p.interAsisDistance, "InterAsisDistance",
           MeasuredMm(trial, {Marker::LASI, Marker::RASI},
                      [](const MarkerFrame& m) { return Distance(m, Marker::LASI, Marker::RASI); }),
           " mm", "the mean distance between the ASIS markers");
    e.Fill(p.headOffset, "HeadOffset", 0.0, "", "taken as zero", ParameterSource::modelDefault);
    for (const Side side : kBothSides) {
        EstimateLeg(e, p, trial, side);
        EstimateArm(e, p, trial, side);
    }
    return e.Lines();
}

std::optional<double> MarkerDiameterFromOutputs(
    const MarkerTrial& trial, const SubjectParameters& parameters,
    const std::vector<std::array<std::optional<Vec3>, 2>>& kneeCentres) {
    if (!(trial.unitsPerMillimetre > 0.0)) {
        return std::nullopt;
    }
    double sum = 0.0;
    std::size_t count = 0;
    for (const Side side : kBothSides) {
        const Parameter& width = parameters.Of(side).kneeWidth;
        if (!width.Known()) {
            continue;
        }
        const Marker knee = NamesOf(side).kne;
        for (std::size_t f = 0; f < std::min(trial.frames.size(), kneeCentres.size()); ++f) {
            const std::optional<Vec3>& centre = kneeCentres[f][static_cast<int>(side)];
            if (centre && trial.frames[f].Has(knee)) {
                const double mm =
                    (trial.frames[f].At(knee) - *centre).norm() / trial.unitsPerMillimetre;
                sum += 2.0 * (mm - width.value / 2.0);
                ++count;
            }
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    const double diameter = sum / count;
    return diameter > 0.0 ? std::optional<double>(diameter) : std::nullopt;
}

}  // namespace kinovo::cgm
