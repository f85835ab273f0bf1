#include "core/capture/marker_view.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kinovo {

MarkerView::MarkerView(const MarkerData& points) : m_pPoints(&points) {
    for (std::size_t k = 0; k < points.MarkerCount(); ++k) {
        if (points.IsPosition(k)) {
            Add({points.Name(k), {{static_cast<std::uint32_t>(k), 1.0}}, true});
        }
    }
}

MarkerView::MarkerView(const MarkerData& points, std::vector<ViewMarker> markers)
    : m_pPoints(&points) {
    for (ViewMarker& marker : markers) {
        Add(std::move(marker));
    }
}

MarkerView MarkerView::Subset(const MarkerData& points, std::span<const std::size_t> indices) {
    MarkerView view;
    view.m_pPoints = &points;
    for (const std::size_t k : indices) {
        view.Add({points.Name(k), {{static_cast<std::uint32_t>(k), 1.0}}, true});
    }
    return view;
}

void MarkerView::Add(ViewMarker marker) {
    const bool stored = marker.asStored && marker.terms.size() == 1;
    m_stored.push_back(stored ? static_cast<std::int64_t>(marker.terms.front().point) : -1);
    m_terms.insert(m_terms.end(), marker.terms.begin(), marker.terms.end());
    m_firstTerm.push_back(m_terms.size());
    m_names.push_back(std::move(marker.name));
}

std::optional<std::size_t> MarkerView::SourcePoint(std::size_t marker) const {
    const std::span<const ViewTerm> terms = Terms(marker);
    if (terms.size() == 1 && terms.front().weight == 1.0) {
        return terms.front().point;
    }
    return std::nullopt;
}

ViewMarker MarkerView::Marker(std::size_t marker) const {
    const std::span<const ViewTerm> terms = Terms(marker);
    return {m_names[marker], {terms.begin(), terms.end()}, m_stored[marker] >= 0};
}

std::optional<std::size_t> MarkerView::FindMarker(std::string_view name) const {
    const auto found = std::find(m_names.begin(), m_names.end(), name);
    if (found == m_names.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - m_names.begin());
}

bool MarkerView::Read(std::size_t frame, std::size_t marker, Point3d& p) const {
    if (const std::int64_t stored = m_stored[marker]; stored >= 0) {
        const auto k = static_cast<std::size_t>(stored);
        p = m_pPoints->Point(frame, k);
        return m_pPoints->IsValid(frame, k);
    }
    Point3d sum;
    for (const ViewTerm& term : Terms(marker)) {
        if (!m_pPoints->IsValid(frame, term.point)) {
            p = Point3d{};
            return false;
        }
        const Point3d q = m_pPoints->Point(frame, term.point);
        sum.x += term.weight * q.x;
        sum.y += term.weight * q.y;
        sum.z += term.weight * q.z;
    }
    // Rounded as a sample stored in the points' unit would be; a sum beyond single precision (or
    // not a number) cannot be one.
    const double units = m_pPoints->UnitsPerCentimetre();
    const auto fits = [units](double v) { return std::fabs(v * units) <= FLT_MAX; };
    if (!fits(sum.x) || !fits(sum.y) || !fits(sum.z)) {
        p = Point3d{};
        return false;
    }
    const Sample3f rounded = RoundedSample(sum, units);
    p = {rounded.x / units, rounded.y / units, rounded.z / units};
    return true;
}

bool MarkerView::IsValid(std::size_t frame, std::size_t marker) const {
    if (const std::int64_t stored = m_stored[marker]; stored >= 0) {
        return m_pPoints->IsValid(frame, static_cast<std::size_t>(stored));
    }
    Point3d p;
    return Read(frame, marker, p);
}

bool MarkerView::IsFilled(std::size_t frame, std::size_t marker) const {
    if (!IsValid(frame, marker)) {
        return false;
    }
    const std::span<const ViewTerm> terms = Terms(marker);
    return std::any_of(terms.begin(), terms.end(),
                       [&](const ViewTerm& t) { return m_pPoints->IsFilled(frame, t.point); });
}

}  // namespace kinovo
