// A view of some of a capture's points under names of its own, for a step that reads a part of a
// recording: the markers under Kinovo's names that a marker-set mapping gives, the 32 roles a
// method reads, the markers no role is read from. A view holds indices and weights, never samples:
// each of its markers is one point of the capture taken whole, or a weighted sum of several (a
// midpoint, a marker reflected through a joint centre), computed when a sample is read.
//
// A marker given by its terms is always read as their sum, rounded to single precision in the
// points' unit as a stored sample would be (and missing where single precision cannot hold it),
// even where it is one point taken whole: the sum starts at zero, so a negative zero comes out
// positive. A marker reads the same through such a view as if its samples had been computed once
// and stored beside the capture's own. The views of points as they are (every position, a subset)
// read each sample as it is stored.
//
// A view refers to the points it was made from, which must outlive it; a capture is shared and
// never changes once made, so views of it are safe to keep beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/marker_data.h"

namespace kinovo {

// One point of a view's marker with its weight.
struct ViewTerm {
    std::uint32_t point = 0;  // index into the capture's points
    double weight = 1.0;
};

struct ViewMarker {
    std::string name;
    std::vector<ViewTerm> terms;  // weights adding up to 1
    // Read as the one point of its terms is stored, rather than as a sum (see above).
    bool asStored = false;
};

class MarkerView {
public:
    MarkerView() = default;
    // Every position among points (model outputs left out) under its own label, in order: where a
    // step reads a capture's markers as the file names them.
    MarkerView(const MarkerData& points);  // NOLINT: a capture's points read as a view
    MarkerView(const MarkerData& points, std::vector<ViewMarker> markers);
    // The points listed, each under its own label, in the order given.
    static MarkerView Subset(const MarkerData& points, std::span<const std::size_t> indices);

    // The points the view reads; null for an empty view.
    const MarkerData* Points() const { return m_pPoints; }
    std::size_t FrameCount() const { return m_pPoints ? m_pPoints->FrameCount() : 0; }
    std::size_t MarkerCount() const { return m_names.size(); }
    double FrameRate() const { return m_pPoints ? m_pPoints->FrameRate() : 0.0; }
    double UnitsPerCentimetre() const { return m_pPoints ? m_pPoints->UnitsPerCentimetre() : 1.0; }
    const std::vector<std::string>& Names() const { return m_names; }
    const std::string& Name(std::size_t marker) const { return m_names[marker]; }
    // The first marker of that name, or nothing.
    std::optional<std::size_t> FindMarker(std::string_view name) const;

    std::span<const ViewTerm> Terms(std::size_t marker) const {
        return {m_terms.data() + m_firstTerm[marker],
                m_firstTerm[marker + 1] - m_firstTerm[marker]};
    }
    // The capture point marker is, when it is one point taken whole; nothing for a combination.
    std::optional<std::size_t> SourcePoint(std::size_t marker) const;
    // The marker as the view holds it, to make another view of it.
    ViewMarker Marker(std::size_t marker) const;

    // The sample of marker at frame, in centimetres, and whether it is recorded: every point it
    // sums recorded there, and the sum within single precision. A missing sample of a combination
    // reads as the origin. Both indices must be in range.
    bool Read(std::size_t frame, std::size_t marker, Point3d& p) const;
    Point3d Point(std::size_t frame, std::size_t marker) const {
        Point3d p;
        Read(frame, marker, p);
        return p;
    }
    bool IsValid(std::size_t frame, std::size_t marker) const;
    // Recorded, and some point it sums was filled by the load.
    bool IsFilled(std::size_t frame, std::size_t marker) const;

private:
    void Add(ViewMarker marker);

    const MarkerData* m_pPoints = nullptr;
    std::vector<std::string> m_names;
    std::vector<ViewTerm> m_terms;               // every marker's terms, one after another
    std::vector<std::size_t> m_firstTerm = {0};  // marker k's terms from m_firstTerm[k]
    std::vector<std::int64_t> m_stored;          // the point read as it is stored, or -1
};

}  // namespace kinovo
