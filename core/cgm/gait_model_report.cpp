#include "core/cgm/gait_model_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/cgm/output_comparison.h"
#include "core/cgm/trial_parameters.h"

namespace kinovo::cgm {

namespace {

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// How many frames the model solved each segment at.
std::string SegmentCounts(const std::vector<ModelFrame>& frames) {
    constexpr std::pair<Point, const char*> kShown[] = {
        {Point::LFEP, "LFEP"}, {Point::LFEO, "LFEO"}, {Point::LTIO, "LTIO"}, {Point::LFOO, "LFOO"},
        {Point::RFEP, "RFEP"}, {Point::RFEO, "RFEO"}, {Point::RTIO, "RTIO"}, {Point::RFOO, "RFOO"},
        {Point::TRXO, "TRXO"}, {Point::HEDO, "HEDO"}, {Point::LCLO, "LCLO"}, {Point::LHUO, "LHUO"},
        {Point::LRAO, "LRAO"}, {Point::LHNO, "LHNO"}, {Point::RCLO, "RCLO"}, {Point::RHUO, "RHUO"},
        {Point::RRAO, "RRAO"}, {Point::RHNO, "RHNO"}};
    std::string text;
    for (const auto& shown : kShown) {
        const Point point = shown.first;
        const char* name = shown.second;
        const auto count = std::count_if(frames.begin(), frames.end(),
                                         [point](const ModelFrame& f) { return f.Has(point); });
        if (!text.empty()) {
            text += ' ';
        }
        text += name;
        text += ' ';
        text += std::to_string(count);
    }
    return text;
}

}  // namespace

std::string FormatGaitModelReport(const GaitModelResult& result, const ModelBody& body,
                                  const SkeletonMisses& misses, const std::string& subject) {
    std::string text = "Conventional Gait Model (Plug-in Gait, CGM 1.0)";
    text += subject.empty() ? "\n" : ", subject " + subject + "\n";
    text += "Frames: " + std::to_string(result.frames.size()) +
            "; frames each centre was solved at: " + SegmentCounts(result.frames) + "\n";
    text += "Subject parameters (" + CountSources(result.parameters) + "):\n";
    for (const std::string& line : DescribeParameters(result.parameters)) {
        text += "  " + line + "\n";
    }
    if (!result.staticTrial.empty()) {
        text += "Static trial:\n";
        for (const std::string& line : result.staticTrial) {
            text += "  " + line + "\n";
        }
    }
    if (!result.estimates.empty()) {
        text += "Estimated:\n";
        for (const std::string& line : result.estimates) {
            text += "  " + line + "\n";
        }
    }
    text += FormatComparison(result.comparison);
    const SidedBodyMetrics& b = body.metrics;
    text += "Skeleton, each bone the median over the take of its length on the model (cm";
    text += body.measured.all() ? "):\n"
                                : "; bones the model never measured are shares of a height of " +
                                      Format("%.1f", body.height) + " cm):\n";
    text += "  abdomen " + Format("%.2f", b.abdomenLength) + ", chest " +
            Format("%.2f", b.chestLength) + ", head " + Format("%.2f", b.headLength) + "\n";
    for (int s = 0; s < 2; ++s) {
        const LimbMetrics& l = s == 0 ? b.left : b.right;
        text += std::string(s == 0 ? "  left" : "  right") + ": collar " +
                Format("%.2f", std::abs(l.shoulderOffset.x)) + ", upper arm " +
                Format("%.2f", l.upperArmLength) + ", forearm " + Format("%.2f", l.forearmLength) +
                ", hand " + Format("%.2f", l.handLength) + ", thigh " +
                Format("%.2f", l.thighLength) + ", shin " + Format("%.2f", l.shinLength) +
                ", foot " + Format("%.2f", l.footLength) + "\n";
    }
    text += "Skeleton's joints from the model's centres, RMS / largest (cm):\n";
    constexpr const char* kJointNames[kCentreJointCount] = {"hip",      "knee",  "ankle",
                                                            "shoulder", "elbow", "wrist"};
    for (int s = 0; s < 2; ++s) {
        std::string line;
        for (std::size_t k = 0; k < kCentreJointCount; ++k) {
            if (misses.frames[s][k] == 0) {
                continue;
            }
            line += (line.empty() ? "" : ", ") + std::string(kJointNames[k]) + " " +
                    Format("%.3f / %.3f", std::sqrt(misses.squares[s][k] / misses.frames[s][k]),
                           misses.largest[s][k]);
        }
        if (!line.empty()) {
            text += std::string(s == 0 ? "  left: " : "  right: ") + line + "\n";
        }
    }
    return text;
}

// The lines --info adds: the parameters' sources, each estimate, the static trial, and the
// comparison with the file's outputs.
std::vector<std::string> GaitModelNotes(const GaitModelResult& result) {
    std::vector<std::string> notes;
    notes.push_back("Subject parameters: " + CountSources(result.parameters));
    for (const std::string& line : result.estimates) {
        notes.push_back("Estimated: " + line);
    }
    for (const std::string& line : result.staticTrial) {
        notes.push_back("Static trial: " + line);
    }
    for (const OutputAgreement& a : result.comparison.centres) {
        notes.push_back("Against the file's " + a.name + ": " + Format("%.4f cm RMS", a.rms) +
                        " (" + std::to_string(a.frames) + " frames)");
    }
    for (const OutputAgreement& a : result.comparison.angles) {
        notes.push_back("Against the file's " + a.name + ": " +
                        Format("%.4f %.4f %.4f deg RMS", a.componentRms[0], a.componentRms[1],
                               a.componentRms[2]) +
                        " (" + std::to_string(a.frames) + " frames)");
    }
    return notes;
}

}  // namespace kinovo::cgm
