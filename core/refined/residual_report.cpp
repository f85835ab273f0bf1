#include "core/refined/residual_report.h"

#include <cstdarg>
#include <cstdio>

namespace kinovo {

namespace {

// Checked against its arguments as printf's are.
__attribute__((format(printf, 2, 3))) void AppendLine(std::string& text, const char* format, ...) {
    char line[256];
    std::va_list values;
    va_start(values, format);
    std::vsnprintf(line, sizeof line, format, values);
    va_end(values);
    text += line;
    text += '\n';
}

}  // namespace

std::string FormatResidualReport(const ResidualReport& report) {
    std::string text;
    AppendLine(text, "Refined reconstruction: %zu of %zu frames solved.", report.solvedFrames,
               report.frames);
    if (report.filtered) {
        AppendLine(text, "Markers low-pass filtered at %.2f Hz (zero lag).", report.cutoffHz);
    } else {
        AppendLine(text, "Markers not filtered.");
    }
    for (const std::string& line : report.unposed) {
        text += line + '\n';
    }
    text += '\n';
    AppendLine(text, "%-16s %-36s %14s %18s %9s %9s", "joint", "centre found by", "range (deg)",
               "from marker (cm)", "RMS (cm)", "max (cm)");
    for (const JointResidual& j : report.joints) {
        char range[32] = "-";
        if (j.secondaryRange > 0.0) {
            std::snprintf(range, sizeof range, "%.1f / %.1f", j.primaryRange, j.secondaryRange);
        } else if (j.primaryRange > 0.0) {
            std::snprintf(range, sizeof range, "%.1f", j.primaryRange);
        }
        char inset[32] = "-";
        if (j.inset > 0.0) {
            std::snprintf(inset, sizeof inset, "%.2f (%s)", j.inset,
                          j.widthFromFile ? "file" : "proportion");
        }
        AppendLine(text, "%-16s %-36s %14s %18s %9.2f %9.2f", j.joint.c_str(), j.rule.c_str(),
                   range, inset, j.rms, j.max);
    }
    text += '\n';
    AppendLine(text, "%-20s %12s %16s", "segment", "length (cm)", "SD over take (cm)");
    for (const SegmentConstancy& s : report.segments) {
        AppendLine(text, "%-20s %12.2f %16.2f", s.segment.c_str(), s.length, s.sd);
    }
    return text;
}

}  // namespace kinovo
