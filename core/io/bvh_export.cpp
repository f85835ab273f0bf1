#include "core/io/bvh_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/io/fixed_decimals.h"
#include "core/io/frame_lines.h"

namespace kinovo {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Below this, cos(x) is treated as zero: z and y then turn about the same axis. The rotations
// are single precision, so a smaller cos(x) is lost in their rounding anyway.
constexpr double kGimbalEpsilon = 1e-6;

// A marker-space point (cm) in the file's frame and unit: z mirrored, scaled to metres on request.
// Centimetres are written as they are, so the file stays bit for bit what it has been.
void AppendMirroredPoint(std::string& text, const Vector3& p, BvhUnits units) {
    const auto scaled = [units](float v) {
        return units == BvhUnits::metres ? 0.01 * static_cast<double>(v) : static_cast<double>(v);
    };
    AppendSixDecimals(text, scaled(p.x));
    text += ' ';
    AppendSixDecimals(text, scaled(p.y));
    text += ' ';
    AppendSixDecimals(text, -scaled(p.z));
}

void AppendJoint(std::string& text, const CJoint& joint, bool isRoot, int depth, BvhUnits units) {
    const std::string indent(depth, '\t');
    if (joint.GetChildCount() == 0 && !isRoot) {
        text += indent + "End Site\n" + indent + "{\n" + indent + "\tOFFSET ";
        AppendMirroredPoint(text, joint.offset, units);
        text += "\n" + indent + "}\n";
        return;
    }
    text += indent + (isRoot ? "ROOT " : "JOINT ") + joint.name + "\n" + indent + "{\n";
    text += indent + "\tOFFSET ";
    AppendMirroredPoint(text, joint.offset, units);
    text += "\n" + indent +
            (isRoot ? "\tCHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n"
                    : "\tCHANNELS 3 Zrotation Xrotation Yrotation\n");
    for (std::size_t i = 0; i < joint.GetChildCount(); ++i) {
        AppendJoint(text, *joint.ChildJoint(i), false, depth + 1, units);
    }
    text += indent + "}\n";
}

// Whether joint j stands in the rest pose at frame f: the solution solved part of the frame, not
// the joint.
bool AtRest(const SolvedMask* solved, std::uint32_t f, std::uint32_t j) {
    return solved != nullptr && !solved->IsFrameSolved(f) && solved->IsSolved(f, 0) &&
           !solved->IsSolved(f, j);
}

// How far frame f lies into a bridged run, from the solved frame before it (0) to the one after
// it (1).
float RunFraction(const UnsolvedRun& run, std::uint32_t f) {
    return static_cast<float>(f - run.first + 1) / static_cast<float>(run.end - run.first + 1);
}

// A bridged run's interpolation first; else the rest pose for a joint left unsolved in a frame
// solved in part; else the stored rotation.
Quaternion JointRotation(const CMotionData& motion, const BvhOptions& options, std::uint32_t f,
                         std::uint32_t j) {
    const UnsolvedGaps* gaps = options.gaps;
    const UnsolvedRun* run = gaps != nullptr ? gaps->BridgedRunAt(j, f) : nullptr;
    if (run == nullptr) {
        return AtRest(options.solved, f, j) ? Quaternion{} : motion.Rotation(f, j);
    }
    return QuaternionSlerp(motion.Rotation(run->first - 1, j), motion.Rotation(run->end, j),
                           RunFraction(*run, f));
}

// The root follows the hips' runs.
Vector3 RootPosition(const CMotionData& motion, const UnsolvedGaps* gaps, std::uint32_t f) {
    const UnsolvedRun* run = gaps != nullptr ? gaps->BridgedRunAt(0, f) : nullptr;
    if (run == nullptr) {
        return motion.rootPositions[f];
    }
    const float t = RunFraction(*run, f);
    const Vector3& a = motion.rootPositions[run->first - 1];
    const Vector3& b = motion.rootPositions[run->end];
    return a + t * (b - a);
}

// The line of frame f: the root's position, then every joint's angles but the end sites'.
void AppendFrameLine(std::string& text, const CFigure& figure, const CMotionData& motion,
                     const BvhOptions& options, std::uint32_t f) {
    AppendMirroredPoint(text, RootPosition(motion, options.gaps, f), options.units);
    for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
        // End sites carry no channels.
        if (j != 0 && figure.joints[j]->GetChildCount() == 0) {
            continue;
        }
        const BvhAngles a =
            BvhAnglesFromRotation(MatrixRotationQuaternion(JointRotation(motion, options, f, j)));
        for (double angle : {a.z, a.x, a.y}) {
            text += ' ';
            AppendSixDecimals(text, angle);
        }
    }
    text += '\n';
}

}  // namespace

BvhAngles BvhAnglesFromRotation(const Matrix4& m) {
    // Mirroring z on both sides (M * R * M with M = diag(1, 1, -1)) negates the elements with
    // exactly one index 2; transposing turns the row-vector matrix into the column-vector one.
    double c[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            const double sign = (r == 2) != (k == 2) ? -1.0 : 1.0;
            c[k][r] = sign * m(r, k);
        }
    }
    // Rz(z) * Rx(x) * Ry(y) has column 1 = (-sin z cos x, cos z cos x, sin x).
    const double cosX = std::hypot(c[0][1], c[1][1]);
    BvhAngles angles;
    angles.x = std::atan2(c[2][1], cosX);
    // Near x = +-90 degrees z and y turn about one axis and column 1 no longer tells them apart:
    // z is then 0 and y takes the whole turn.
    angles.z = cosX > kGimbalEpsilon ? std::atan2(-c[0][1], c[1][1]) : 0.0;
    // y from the rest: row 0 of Rz(z)^T * C is (cos y, 0, sin y). Taking it from the z found,
    // rather than from the matrix alone, keeps the product exact even where z is poorly
    // determined close to the lock.
    const double cosZ = std::cos(angles.z), sinZ = std::sin(angles.z);
    angles.y = std::atan2(cosZ * c[0][2] + sinZ * c[1][2], cosZ * c[0][0] + sinZ * c[1][0]);
    angles.z *= kDegreesPerRadian;
    angles.x *= kDegreesPerRadian;
    angles.y *= kDegreesPerRadian;
    return angles;
}

std::optional<BvhUnits> ParseBvhUnits(std::string_view name) {
    if (name == "cm") {
        return BvhUnits::centimetres;
    }
    if (name == "m") {
        return BvhUnits::metres;
    }
    return std::nullopt;
}

std::string ExportBvh(const CFigure& figure, const CMotionData& motion, const BvhOptions& options) {
    if (!figure.root || figure.JointCount() == 0 || figure.JointCount() != motion.jointCount ||
        motion.rotations.size() != std::size_t{motion.frameCount} * motion.jointCount ||
        !(motion.frameRate > 0.0)) {
        return {};
    }
    std::string text = "HIERARCHY\n";
    AppendJoint(text, *figure.root, true, 0, options.units);

    char header[64];
    std::snprintf(header, sizeof header, "MOTION\nFrames: %u\nFrame Time: %g\n", motion.frameCount,
                  1.0 / motion.frameRate);
    text += header;
    AppendFrameLines(text, 0, motion.frameCount, [&](std::string& part, std::uint32_t f) {
        AppendFrameLine(part, figure, motion, options, f);
    });
    return text;
}

}  // namespace kinovo
