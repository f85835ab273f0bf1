#include "core/refined/functional_fits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <Eigen/Dense>

namespace kinovo::refined {

namespace {

constexpr int kGaussNewtonSteps = 20;
// Steps shorter than this (cm) end the refinement.
constexpr double kConverged = 1e-7;

// Two unit vectors normal to n and to each other.
void TangentBasis(const Vec3& n, Vec3& e1, Vec3& e2) {
    const Vec3 helper = std::abs(n.x()) < 0.9 ? Vec3::UnitX() : Vec3::UnitY();
    e1 = n.cross(helper).normalized();
    e2 = n.cross(e1);
}

// How far the directions from centre to points spread (degrees), most and across.
void DirectionRanges(const PointGroup& points, const Vec3& centre, double& primary,
                     double& secondary) {
    primary = secondary = 0.0;
    Vec3 mean = Vec3::Zero();
    for (const Vec3& p : points) {
        mean += (p - centre).normalized();
    }
    if (!(mean.norm() > 0.0)) {
        return;
    }
    const Vec3 m = mean.normalized();
    Vec3 e1, e2;
    TangentBasis(m, e1, e2);
    std::vector<Eigen::Vector2d> angles;
    angles.reserve(points.size());
    Eigen::Vector2d average = Eigen::Vector2d::Zero();
    for (const Vec3& p : points) {
        const Vec3 u = (p - centre).normalized();
        // The angle off the mean direction toward each tangent axis; beyond a right angle it
        // folds back, so a range tops out at 180 degrees, far above any threshold it meets.
        const Eigen::Vector2d a(std::asin(std::clamp(u.dot(e1), -1.0, 1.0)),
                                std::asin(std::clamp(u.dot(e2), -1.0, 1.0)));
        angles.push_back(a);
        average += a;
    }
    average /= static_cast<double>(angles.size());
    Eigen::Matrix2d covariance = Eigen::Matrix2d::Zero();
    for (const Eigen::Vector2d& a : angles) {
        covariance += (a - average) * (a - average).transpose();
    }
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> eigen(covariance);
    const Eigen::Vector2d most = eigen.eigenvectors().col(1);
    const Eigen::Vector2d least = eigen.eigenvectors().col(0);
    std::vector<double> along, across;
    for (const Eigen::Vector2d& a : angles) {
        along.push_back(a.dot(most));
        across.push_back(a.dot(least));
    }
    primary = AngleRangeDegrees(std::move(along));
    secondary = AngleRangeDegrees(std::move(across));
}

}  // namespace

std::optional<SphereFit> FitSphere(std::span<const PointGroup> groups) {
    const auto g = static_cast<Eigen::Index>(groups.size());
    std::size_t n = 0;
    Vec3 mean = Vec3::Zero();
    for (const PointGroup& group : groups) {
        for (const Vec3& p : group) {
            mean += p;
            ++n;
        }
    }
    if (n < 4 || g == 0) {
        return std::nullopt;
    }
    mean /= static_cast<double>(n);

    // Linear: |p|^2 = 2 p.c + d_g with d_g = r_g^2 - |c|^2, about the points' mean for accuracy.
    const Eigen::Index unknowns = 3 + g;
    Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(unknowns, unknowns);
    Eigen::VectorXd rhs = Eigen::VectorXd::Zero(unknowns);
    Eigen::VectorXd row(unknowns);
    for (Eigen::Index k = 0; k < g; ++k) {
        for (const Vec3& point : groups[static_cast<std::size_t>(k)]) {
            const Vec3 p = point - mean;
            row.setZero();
            row.head<3>() = 2.0 * p;
            row(3 + k) = 1.0;
            normal += row * row.transpose();
            rhs += row * p.squaredNorm();
        }
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(normal);
    if (qr.rank() < unknowns) {
        return std::nullopt;
    }
    const Eigen::VectorXd x = qr.solve(rhs);
    Vec3 c = x.head<3>();
    std::vector<double> radii(groups.size());
    for (Eigen::Index k = 0; k < g; ++k) {
        radii[static_cast<std::size_t>(k)] = std::sqrt(std::max(0.0, x(3 + k) + c.squaredNorm()));
    }

    // Gauss-Newton on the distances themselves: the linear fit leans toward small spheres when the
    // points cover a small cap.
    for (int step = 0; step < kGaussNewtonSteps; ++step) {
        Eigen::MatrixXd jtj = Eigen::MatrixXd::Zero(unknowns, unknowns);
        Eigen::VectorXd jtr = Eigen::VectorXd::Zero(unknowns);
        for (Eigen::Index k = 0; k < g; ++k) {
            for (const Vec3& point : groups[static_cast<std::size_t>(k)]) {
                const Vec3 d = point - mean - c;
                const double distance = d.norm();
                if (!(distance > 0.0)) {
                    continue;
                }
                row.setZero();
                row.head<3>() = -d / distance;
                row(3 + k) = -1.0;
                const double residual = distance - radii[static_cast<std::size_t>(k)];
                jtj += row * row.transpose();
                jtr += row * residual;
            }
        }
        const Eigen::LDLT<Eigen::MatrixXd> ldlt(jtj);
        if (ldlt.info() != Eigen::Success) {
            break;
        }
        const Eigen::VectorXd delta = -ldlt.solve(jtr);
        if (!delta.allFinite()) {
            break;
        }
        c += delta.head<3>();
        for (Eigen::Index k = 0; k < g; ++k) {
            radii[static_cast<std::size_t>(k)] += delta(3 + k);
        }
        if (delta.norm() < kConverged) {
            break;
        }
    }

    SphereFit fit;
    fit.centre = c + mean;
    fit.radii = radii;
    double sum = 0.0;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        for (const Vec3& p : groups[k]) {
            const double e = (p - fit.centre).norm() - radii[k];
            sum += e * e;
        }
    }
    if (!fit.centre.allFinite() || !std::isfinite(sum)) {
        return std::nullopt;
    }
    fit.rms = std::sqrt(sum / static_cast<double>(n));
    DirectionRanges(groups[0], fit.centre, fit.primaryRange, fit.secondaryRange);
    return fit;
}

std::optional<Vec3> BendNormal(const Track& proximal, const Track& joint, const Track& distal,
                               std::size_t f) {
    if (!joint.Has(f) || !proximal.Has(f) || !distal.Has(f)) {
        return std::nullopt;
    }
    const Vec3 up = proximal.points[f] - joint.points[f];
    const Vec3 down = distal.points[f] - joint.points[f];
    const double lengths = up.norm() * down.norm();
    if (!(lengths > 0.0)) {
        return std::nullopt;
    }
    return Vec3(up.cross(down) / lengths);
}

std::optional<Vec3> FitFlexionAxis(const SegmentPoses& above, const Track& proximal,
                                   const Track& joint, const Track& distal) {
    Vec3 sum = Vec3::Zero();
    for (std::size_t f = 0; f < above.poses.size(); ++f) {
        const std::optional<Vec3> n = BendNormal(proximal, joint, distal, f);
        if (above.Has(f) && n && n->norm() >= kLeastBendSine) {
            sum += above.poses[f].rotation.transpose() * *n;
        }
    }
    if (!(sum.norm() > 0.0)) {
        return std::nullopt;
    }
    return Vec3(sum.normalized());
}

std::vector<PointGroup> PointsInSegment(const SegmentPoses& segment,
                                        std::span<const Track* const> tracks) {
    std::vector<PointGroup> groups;
    for (const Track* track : tracks) {
        PointGroup group;
        for (std::size_t f = 0; f < segment.poses.size(); ++f) {
            if (segment.Has(f) && track->Has(f)) {
                group.push_back(segment.poses[f].ToLocal(track->points[f]));
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<PointGroup> PointsRelativeTo(const SegmentPoses& segment, const Track& anchor,
                                         std::span<const Track* const> tracks) {
    std::vector<PointGroup> groups;
    for (const Track* track : tracks) {
        PointGroup group;
        for (std::size_t f = 0; f < segment.poses.size(); ++f) {
            if (segment.Has(f) && track->Has(f) && anchor.Has(f)) {
                group.push_back(segment.poses[f].rotation.transpose() *
                                (track->points[f] - anchor.points[f]));
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

double AngleRangeDegrees(std::vector<double> radians) {
    if (radians.size() < 2) {
        return 0.0;
    }
    std::sort(radians.begin(), radians.end());
    const auto at = [&](double fraction) {
        return radians[static_cast<std::size_t>(fraction *
                                                static_cast<double>(radians.size() - 1))];
    };
    return (at(0.98) - at(0.02)) * 180.0 / std::numbers::pi;
}

}  // namespace kinovo::refined
