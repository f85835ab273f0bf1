// Data the skin tests share: the generated template body and its landmarks, and the two
// subjects' measurements (takes 130 and 139, to two decimals).
#pragma once

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "body_metrics.h"
#include "landmarks.h"
#include "skin_vertex.h"
#include "x_file_loader.h"

namespace kinovo::testing {

inline BodyMetrics Take130Metrics() {
    BodyMetrics b;
    b.abdomenLength = b.chestLength = 24.13f;
    b.headLength = 19.80f;
    b.shoulderOffset = {-17.17f, 0, 0};
    b.upperArmLength = 26.92f;
    b.forearmLength = 24.24f;
    b.handLength = 15.84f;
    b.hipOffset = {-10.55f, -9.42f, 0};
    b.thighLength = 38.18f;
    b.shinLength = 38.89f;
    b.footLength = 15.16f;
    return b;
}

inline BodyMetrics Take139Metrics() {
    BodyMetrics b;
    b.abdomenLength = b.chestLength = 24.06f;
    b.headLength = 20.36f;
    b.shoulderOffset = {-15.30f, 0, 0};
    b.upperArmLength = 28.49f;
    b.forearmLength = 24.70f;
    b.handLength = 17.95f;
    b.hipOffset = {-10.16f, -9.54f, 0};
    b.thighLength = 36.35f;
    b.shinLength = 39.97f;
    b.footLength = 15.83f;
    return b;
}

inline Landmarks TemplateLandmarks() {
    std::ifstream file(KINOVO_BODY_LANDMARKS);
    Landmarks landmarks{};
    EXPECT_TRUE(ReadLandmarks(file, landmarks)) << KINOVO_BODY_LANDMARKS;
    return landmarks;
}

inline SkinMeshData TemplateMesh() {
    SkinMeshData mesh;
    EXPECT_TRUE(LoadXFile(KINOVO_BODY_X, mesh)) << KINOVO_BODY_X;
    return mesh;
}

inline SkinVertex VertexAt(float x, float y, float z = 0.0f) {
    SkinVertex v{};
    v.position = {x, y, z};
    return v;
}

}  // namespace kinovo::testing
