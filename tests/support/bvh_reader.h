// A small BVH reader for tests: parses the hierarchy and the motion of a BVH text and runs the
// standard forward kinematics on it, independently of the exporter's own math. Column vectors:
// a joint's frame is parent * T(OFFSET [+ position channels]) * (rotation channels in the order
// listed), angles in degrees.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace kinovo::testing {

struct BvhJoint {
    std::string name;  // "End Site" for end sites
    int parent = -1;
    std::array<double, 3> offset{};
    std::vector<std::string> channels;
};

struct BvhFile {
    std::vector<BvhJoint> joints;  // in file order
    std::size_t frameCount = 0;
    double frameTime = 0.0;
    std::vector<std::vector<double>> frames;  // one list of channel values per motion line
    std::vector<std::size_t> valuesPerLine;   // the count of numbers on each motion line
    std::size_t ChannelCount() const {
        std::size_t n = 0;
        for (const BvhJoint& joint : joints) {
            n += joint.channels.size();
        }
        return n;
    }
};

using BvhMatrix = std::array<std::array<double, 4>, 4>;

inline BvhMatrix BvhIdentity() {
    BvhMatrix m{};
    for (int i = 0; i < 4; ++i) {
        m[i][i] = 1.0;
    }
    return m;
}

inline BvhMatrix BvhMultiply(const BvhMatrix& a, const BvhMatrix& b) {
    BvhMatrix out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            for (int k = 0; k < 4; ++k) {
                out[r][c] += a[r][k] * b[k][c];
            }
        }
    }
    return out;
}

// Right-handed rotation about axis 0, 1 or 2 by degrees, for column vectors.
inline BvhMatrix BvhAxisRotation(int axis, double degrees) {
    const double t = degrees * 3.14159265358979323846 / 180.0;
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    BvhMatrix m = BvhIdentity();
    m[a][a] = std::cos(t);
    m[a][b] = -std::sin(t);
    m[b][a] = std::sin(t);
    m[b][b] = std::cos(t);
    return m;
}

// Parses text; returns false on any deviation from the layout it knows.
inline bool ParseBvh(const std::string& text, BvhFile& file) {
    std::istringstream in(text);
    std::string token;
    if (!(in >> token) || token != "HIERARCHY") {
        return false;
    }
    std::vector<int> open;  // joints whose braces are open
    int last = -1;
    while (in >> token && token != "MOTION") {
        if (token == "ROOT" || token == "JOINT" || token == "End") {
            BvhJoint joint;
            if (!(in >> joint.name)) {
                return false;
            }
            if (token == "End") {
                if (joint.name != "Site") {
                    return false;
                }
                joint.name = "End Site";
            }
            if ((token == "ROOT") != open.empty()) {
                return false;
            }
            joint.parent = open.empty() ? -1 : open.back();
            file.joints.push_back(joint);
            last = static_cast<int>(file.joints.size()) - 1;
        } else if (token == "{") {
            open.push_back(last);
        } else if (token == "}") {
            if (open.empty()) {
                return false;
            }
            open.pop_back();
        } else if (open.empty()) {
            return false;
        } else if (token == "OFFSET") {
            auto& offset = file.joints.at(open.back()).offset;
            if (!(in >> offset[0] >> offset[1] >> offset[2])) {
                return false;
            }
        } else if (token == "CHANNELS") {
            std::size_t n = 0;
            in >> n;
            auto& channels = file.joints.at(open.back()).channels;
            channels.resize(n);
            for (std::string& channel : channels) {
                in >> channel;
            }
        } else {
            return false;
        }
    }
    if (token != "MOTION" || !open.empty()) {
        return false;
    }
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    if (std::sscanf(line.c_str(), "Frames: %zu", &file.frameCount) != 1) {
        return false;
    }
    std::getline(in, line);
    if (std::sscanf(line.c_str(), "Frame Time: %lf", &file.frameTime) != 1) {
        return false;
    }
    while (std::getline(in, line)) {
        std::istringstream values(line);
        std::vector<double> frame;
        double v;
        while (values >> v) {
            frame.push_back(v);
        }
        file.valuesPerLine.push_back(frame.size());
        file.frames.push_back(std::move(frame));
    }
    return true;
}

// The world frame of every joint at frame f (file order), by the standard forward kinematics.
inline std::vector<BvhMatrix> BvhWorldFrames(const BvhFile& file, std::size_t f) {
    std::vector<BvhMatrix> world(file.joints.size());
    std::size_t next = 0;
    for (std::size_t j = 0; j < file.joints.size(); ++j) {
        const BvhJoint& joint = file.joints[j];
        std::array<double, 3> position = joint.offset;
        BvhMatrix rotation = BvhIdentity();
        for (const std::string& channel : joint.channels) {
            const double value = file.frames.at(f).at(next++);
            const int axis = channel[0] - 'X';
            if (channel.ends_with("position")) {
                position[axis] += value;
            } else {
                rotation = BvhMultiply(rotation, BvhAxisRotation(axis, value));
            }
        }
        BvhMatrix local = rotation;
        for (int k = 0; k < 3; ++k) {
            local[k][3] = position[k];
        }
        world[j] = joint.parent < 0 ? local : BvhMultiply(world[joint.parent], local);
    }
    return world;
}

}  // namespace kinovo::testing
