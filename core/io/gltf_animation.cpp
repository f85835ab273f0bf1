#include "core/io/gltf_animation.h"

#include <cmath>
#include <string>

#include "core/io/gltf_frame.h"

namespace kinovo {

std::vector<std::uint32_t> KeyedFrames(std::uint32_t frameCount,
                                       std::span<const std::uint8_t> solved) {
    std::vector<std::uint32_t> frames;
    for (std::uint32_t f = 0; f < frameCount; ++f) {
        if (solved.empty() || solved[f] != 0) {
            frames.push_back(f);
        }
    }
    return frames;
}

namespace {

// Times must increase strictly; at 100 frames a second single precision tells frames apart for
// some 23 hours, and a longer take is refused rather than written with keys out of order.
Result<std::vector<float>> KeyTimes(std::span<const std::uint32_t> frames, double frameRate) {
    std::vector<float> times;
    times.reserve(frames.size());
    for (const std::uint32_t f : frames) {
        const auto t = static_cast<float>(f / frameRate);
        if (!std::isfinite(t) || (!times.empty() && !(t > times.back()))) {
            return Status::Failure(MessageId::gltfTimesTooLong, f);
        }
        times.push_back(t);
    }
    return times;
}

std::vector<float> RootTranslations(const CJoint& root, const CMotionData& motion,
                                    std::span<const std::uint32_t> frames) {
    std::vector<float> values;
    values.reserve(frames.size() * 3);
    for (const std::uint32_t f : frames) {
        // The root's node carries its offset and the frame's position, as its local matrix does.
        for (const double v : GltfPoint(root.offset + motion.rootPositions[f])) {
            values.push_back(static_cast<float>(v));
        }
    }
    return values;
}

std::vector<float> JointRotations(std::size_t joint, const CMotionData& motion,
                                  std::span<const std::uint32_t> frames) {
    std::vector<float> values;
    values.reserve(frames.size() * 4);
    std::array<double, 4> previous = {0.0, 0.0, 0.0, 1.0};
    for (const std::uint32_t f : frames) {
        std::array<double, 4> q =
            GltfRotation(motion.Rotation(f, static_cast<std::uint32_t>(joint)));
        // q and -q are the same rotation: keep the one nearer the previous key.
        const double dot =
            q[0] * previous[0] + q[1] * previous[1] + q[2] * previous[2] + q[3] * previous[3];
        if (dot < 0.0) {
            for (double& c : q) {
                c = -c;
            }
        }
        previous = q;
        for (const double c : q) {
            values.push_back(static_cast<float>(c));
        }
    }
    return values;
}

}  // namespace

Result<GltfMotionAccessors> AddMotionKeys(CGltfBuffer& buffer, const std::vector<GltfJoint>& joints,
                                          const CJoint& root, const CMotionData& motion,
                                          std::span<const std::uint32_t> frames) {
    Result<std::vector<float>> times = KeyTimes(frames, motion.frameRate);
    if (!times) {
        return times.GetStatus();
    }
    GltfMotionAccessors keys;
    // Times need their bounds: they give the animation's length.
    keys.times = buffer.AddFloats(times.Value(), 1, GltfTarget::kNone, true);
    keys.rootTranslations =
        buffer.AddFloats(RootTranslations(root, motion, frames), 3, GltfTarget::kNone, false);
    for (std::size_t j = 0; j < joints.size(); ++j) {
        if (joints[j].rotates) {
            keys.rotations.emplace_back(j, buffer.AddFloats(JointRotations(j, motion, frames), 4,
                                                            GltfTarget::kNone, false));
        }
    }
    return keys;
}

namespace {

void WriteSampler(CJsonWriter& json, std::uint32_t input, std::uint32_t output) {
    json.BeginObject();
    json.Member("input", input);
    json.Member("output", output);
    json.Member("interpolation", "LINEAR");
    json.EndObject();
}

void WriteChannel(CJsonWriter& json, std::uint32_t sampler, std::size_t node, const char* path) {
    json.BeginObject();
    json.Member("sampler", sampler);
    json.Key("target");
    json.BeginObject();
    json.Member("node", std::uint64_t{node});
    json.Member("path", path);
    json.EndObject();
    json.EndObject();
}

}  // namespace

void WriteAnimations(CJsonWriter& json, const GltfMotionAccessors& keys) {
    json.Key("animations");
    json.BeginArray();
    json.BeginObject();
    json.Member("name", "Motion");
    // Sampler 0 moves the root; sampler 1 + i turns the i-th rotating joint.
    json.Key("samplers");
    json.BeginArray();
    WriteSampler(json, keys.times, keys.rootTranslations);
    for (const auto& [joint, accessor] : keys.rotations) {
        WriteSampler(json, keys.times, accessor);
    }
    json.EndArray();
    json.Key("channels");
    json.BeginArray();
    WriteChannel(json, 0, 0, "translation");
    for (std::size_t i = 0; i < keys.rotations.size(); ++i) {
        WriteChannel(json, static_cast<std::uint32_t>(i + 1), keys.rotations[i].first, "rotation");
    }
    json.EndArray();
    json.EndObject();
    json.EndArray();
}

}  // namespace kinovo
