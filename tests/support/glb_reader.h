// A small glTF binary (.glb) reader for tests: checks the container, parses the JSON with
// nlohmann::json, reads accessors as plain arrays and runs glTF's own forward kinematics and
// skinning on the result, in double precision and column vectors, independently of the
// exporter's math: a node's local matrix is T * R * S, its global one the parent's times it, and
// an animation sampled at a time interpolates its keys (LINEAR: lerp, rotations slerp).
#pragma once

#include <Eigen/Geometry>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinovo::testing {

struct GlbFile {
    nlohmann::json json;
    std::string binary;  // the BIN chunk, padding included
};

inline std::uint32_t GlbUint32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) {
        v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
    }
    return v;
}

// The two chunks of a well-formed file; nothing when the container is not one.
inline std::optional<GlbFile> ParseGlb(std::string_view bytes) {
    if (bytes.size() < 20 || GlbUint32(bytes, 0) != 0x46546C67 || GlbUint32(bytes, 4) != 2 ||
        GlbUint32(bytes, 8) != bytes.size()) {
        return std::nullopt;
    }
    GlbFile file;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = GlbUint32(bytes, at);
        const std::uint32_t type = GlbUint32(bytes, at + 4);
        if (length % 4 != 0 || length > bytes.size() - at - 8) {
            return std::nullopt;
        }
        const std::string_view chunk = bytes.substr(at + 8, length);
        if (type == 0x4E4F534A) {
            file.json = nlohmann::json::parse(chunk, nullptr, false);
        } else if (type == 0x004E4942) {
            file.binary = std::string(chunk);
        }
        at += 8 + length;
    }
    if (at != bytes.size() || file.json.is_discarded() || !file.json.is_object()) {
        return std::nullopt;
    }
    return file;
}

inline std::optional<GlbFile> ReadGlbFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseGlb(bytes);
}

inline int GlbComponents(const std::string& type) {
    return type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : type == "VEC4" ? 4 : 16;
}

// Every component of accessor a as double, tightly packed, whatever its component type.
inline std::vector<double> ReadAccessor(const GlbFile& file, std::size_t a) {
    const nlohmann::json& accessor = file.json["accessors"][a];
    const nlohmann::json& view = file.json["bufferViews"][accessor["bufferView"].get<int>()];
    const std::size_t count = accessor["count"].get<std::size_t>();
    const int components = GlbComponents(accessor["type"].get<std::string>());
    const int type = accessor["componentType"].get<int>();
    const std::size_t offset =
        view.value("byteOffset", std::size_t{0}) + accessor.value("byteOffset", std::size_t{0});
    const std::size_t size = type == 5126 || type == 5125 ? 4 : type == 5123 ? 2 : 1;
    std::vector<double> values(count * components);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const char* p = file.binary.data() + offset + i * size;
        if (type == 5126) {
            float f;
            std::memcpy(&f, p, 4);
            values[i] = f;
        } else if (type == 5125) {
            std::uint32_t u;
            std::memcpy(&u, p, 4);
            values[i] = u;
        } else if (type == 5123) {
            std::uint16_t u;
            std::memcpy(&u, p, 2);
            values[i] = u;
        } else {
            values[i] = static_cast<unsigned char>(*p);
        }
    }
    return values;
}

struct GlbNodePose {
    Eigen::Vector3d translation = Eigen::Vector3d::Zero();
    Eigen::Quaterniond rotation = Eigen::Quaterniond::Identity();
    Eigen::Vector3d scale = Eigen::Vector3d::Ones();
};

// Every node's own transform from the file, before any animation.
inline std::vector<GlbNodePose> StaticPoses(const GlbFile& file) {
    std::vector<GlbNodePose> poses(file.json["nodes"].size());
    for (std::size_t n = 0; n < poses.size(); ++n) {
        const nlohmann::json& node = file.json["nodes"][n];
        if (node.contains("translation")) {
            const auto t = node["translation"].get<std::vector<double>>();
            poses[n].translation = {t[0], t[1], t[2]};
        }
        if (node.contains("rotation")) {
            const auto r = node["rotation"].get<std::vector<double>>();
            poses[n].rotation = Eigen::Quaterniond(r[3], r[0], r[1], r[2]);
        }
        if (node.contains("scale")) {
            const auto s = node["scale"].get<std::vector<double>>();
            poses[n].scale = {s[0], s[1], s[2]};
        }
    }
    return poses;
}

// Animation 0 of a file, its keys read once: PosesAt(t) samples it at time t (seconds), each
// channel clamped to its first and last keys.
class GlbAnimation {
public:
    explicit GlbAnimation(const GlbFile& file) : m_static(StaticPoses(file)) {
        const nlohmann::json& animation = file.json["animations"][0];
        for (const nlohmann::json& channel : animation["channels"]) {
            const nlohmann::json& sampler = animation["samplers"][channel["sampler"].get<int>()];
            Channel c;
            c.node = channel["target"]["node"].get<std::size_t>();
            c.path = channel["target"]["path"].get<std::string>();
            c.interpolation = sampler.value("interpolation", std::string("LINEAR"));
            c.times = ReadAccessor(file, sampler["input"].get<int>());
            c.values = ReadAccessor(file, sampler["output"].get<int>());
            m_channels.push_back(std::move(c));
        }
    }

    std::vector<GlbNodePose> PosesAt(double t) const {
        std::vector<GlbNodePose> poses = m_static;
        for (const Channel& c : m_channels) {
            const std::size_t width = c.path == "rotation" ? 4 : 3;
            std::size_t k = std::upper_bound(c.times.begin(), c.times.end(), t) - c.times.begin();
            k = k == 0 ? 0 : k - 1;
            const std::size_t next = std::min(k + 1, c.times.size() - 1);
            double s = next == k
                           ? 0.0
                           : std::clamp((t - c.times[k]) / (c.times[next] - c.times[k]), 0.0, 1.0);
            if (c.interpolation == "STEP") {
                s = 0.0;
            }
            const double* a = &c.values[k * width];
            const double* b = &c.values[next * width];
            GlbNodePose& pose = poses[c.node];
            if (c.path == "rotation") {
                const Eigen::Quaterniond qa(a[3], a[0], a[1], a[2]), qb(b[3], b[0], b[1], b[2]);
                pose.rotation = qa.slerp(s, qb);
            } else {
                const Eigen::Vector3d va(a[0], a[1], a[2]), vb(b[0], b[1], b[2]);
                (c.path == "translation" ? pose.translation : pose.scale) = va + s * (vb - va);
            }
        }
        return poses;
    }

private:
    struct Channel {
        std::size_t node = 0;
        std::string path;
        std::string interpolation;
        std::vector<double> times;
        std::vector<double> values;
    };
    std::vector<GlbNodePose> m_static;
    std::vector<Channel> m_channels;
};

// The global matrix of every node (column vectors) for the given poses.
inline std::vector<Eigen::Matrix4d> GlobalMatrices(const GlbFile& file,
                                                   const std::vector<GlbNodePose>& poses) {
    const std::size_t n = poses.size();
    std::vector<int> parent(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        for (const auto& child : file.json["nodes"][i].value("children", nlohmann::json::array())) {
            parent[child.get<int>()] = static_cast<int>(i);
        }
    }
    std::vector<Eigen::Matrix4d> global(n);
    std::vector<bool> done(n, false);
    auto compute = [&](auto&& self, std::size_t i) -> const Eigen::Matrix4d& {
        if (!done[i]) {
            Eigen::Affine3d local = Eigen::Translation3d(poses[i].translation) *
                                    poses[i].rotation.normalized() * Eigen::Scaling(poses[i].scale);
            global[i] = parent[i] < 0 ? local.matrix() : self(self, parent[i]) * local.matrix();
            done[i] = true;
        }
        return global[i];
    };
    for (std::size_t i = 0; i < n; ++i) {
        compute(compute, i);
    }
    return global;
}

inline Eigen::Vector3d NodePosition(const std::vector<Eigen::Matrix4d>& global, std::size_t n) {
    return global[n].block<3, 1>(0, 3);
}

// The skinned positions of mesh 0's vertices (its first primitive's attributes) under skin 0 for
// the given global matrices.
inline std::vector<Eigen::Vector3d> SkinnedPositions(const GlbFile& file,
                                                     const std::vector<Eigen::Matrix4d>& global) {
    const nlohmann::json& attributes = file.json["meshes"][0]["primitives"][0]["attributes"];
    const std::vector<double> positions = ReadAccessor(file, attributes["POSITION"].get<int>());
    const std::vector<double> joints = ReadAccessor(file, attributes["JOINTS_0"].get<int>());
    const std::vector<double> weights = ReadAccessor(file, attributes["WEIGHTS_0"].get<int>());
    const nlohmann::json& skin = file.json["skins"][0];
    const std::vector<double> inverse = ReadAccessor(file, skin["inverseBindMatrices"].get<int>());
    std::vector<Eigen::Matrix4d> palette;
    for (std::size_t j = 0; j < skin["joints"].size(); ++j) {
        const Eigen::Matrix4d ibm = Eigen::Map<const Eigen::Matrix4d>(&inverse[16 * j]);
        palette.push_back(global[skin["joints"][j].get<int>()] * ibm);
    }
    std::vector<Eigen::Vector3d> skinned(positions.size() / 3);
    for (std::size_t v = 0; v < skinned.size(); ++v) {
        const Eigen::Vector4d p(positions[3 * v], positions[3 * v + 1], positions[3 * v + 2], 1.0);
        Eigen::Vector4d sum = Eigen::Vector4d::Zero();
        for (int k = 0; k < 4; ++k) {
            sum += weights[4 * v + k] * (palette[static_cast<int>(joints[4 * v + k])] * p);
        }
        skinned[v] = sum.head<3>();
    }
    return skinned;
}

}  // namespace kinovo::testing
