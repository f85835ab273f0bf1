#include "core/marker_table.h"

#include <algorithm>
#include <array>
#include <optional>

#include <gsl/gsl_errno.h>

namespace kinovo {

CMatrix::~CMatrix() {
    Reset(nullptr);
}

void CMatrix::Reset(gsl_matrix* m) {
    if (data != nullptr) {
        gsl_matrix_free(data);
    }
    data = m;
}

Vector3 MarkerPoint(const CMatrix& table, MarkerId marker, std::size_t frame) {
    if (frame >= table.FrameCount()) {
        return {};
    }
    // In range, so the row can be addressed directly instead of through GSL's checked accessor.
    const double* row = table.data->data + frame * table.data->tda;
    const std::size_t c = 3 * static_cast<std::size_t>(marker);
    // The table's columns are (-X, -Y, Z)/10 of the room; y up means (col 3k, col 3k+2, col 3k+1).
    return {static_cast<float>(row[c]), static_cast<float>(row[c + 2]),
            static_cast<float>(row[c + 1])};
}

namespace {

// GSL ends the process on an allocation failure unless its handler is switched off. calloc gives
// the matrix zeroed.
gsl_matrix* AllocateZeroMatrix(std::size_t rows, std::size_t columns) {
    if (rows == 0) {
        return nullptr;
    }
    gsl_error_handler_t* previous = gsl_set_error_handler_off();
    gsl_matrix* m = gsl_matrix_calloc(rows, columns);
    gsl_set_error_handler(previous);
    return m;
}

}  // namespace

bool BuildMarkerTable(CMatrix& table, const MarkerView& markers, std::size_t first,
                      std::size_t end) {
    end = std::min(end, markers.FrameCount());
    if (first >= end) {
        return false;
    }
    gsl_matrix* m = AllocateZeroMatrix(end - first, kMarkerColumns);
    if (m == nullptr) {
        return false;
    }
    table.Reset(m);
    table.frameRate = markers.FrameRate();
    std::array<std::optional<std::size_t>, kMarkerCount> roles;
    for (int k = 0; k < kMarkerCount; ++k) {
        roles[k] = markers.FindMarker(MarkerName(MarkerId(k)));
    }
    for (std::size_t f = first; f < end; ++f) {
        double* row = m->data + (f - first) * m->tda;
        for (int k = 0; k < kMarkerCount; ++k) {
            if (!roles[k]) {
                continue;
            }
            // Marker space (x, y, z) is stored as the columns (x, z, y): (-X, -Y, Z)/10 of the
            // room. A missing role's zero stays zero.
            const Point3d p = markers.Point(f, *roles[k]);
            row[3 * k] = p.x;
            row[3 * k + 1] = p.z;
            row[3 * k + 2] = p.y;
        }
    }
    return true;
}

bool BuildMarkerTable(CMatrix& table, const MarkerView& markers) {
    return BuildMarkerTable(table, markers, 0, markers.FrameCount());
}

namespace {

// A read take into table: the data of a missing marker's take still replaces the table.
TakeLoadResult Fill(CMatrix& table, TakeTextReading reading) {
    const bool hasData = reading.result || reading.result.status == TakeLoadStatus::missingMarker;
    if (hasData && !BuildMarkerTable(table, reading.data)) {
        reading.result = TakeLoadResult{};
        reading.result.status = TakeLoadStatus::outOfMemory;
        reading.result.failure = Status::Failure(TakeLoadFailureMessage(reading.result));
    }
    return reading.result;
}

}  // namespace

TakeLoadResult ParseMarkerTable(CMatrix& table, std::string_view text) {
    return Fill(table, ReadTakeText(text));
}

TakeLoadResult LoadMarkerTable(CMatrix& table, const TakeSource& source) {
    TakeLoadResult result = Fill(table, ReadTake(source));
    // A built-in take misses no marker; that failure stays silent, every other one is told.
    if (source.takeId && result.status == TakeLoadStatus::missingMarker) {
        result.failure = Status::Silent();
    }
    return result;
}

TakeLoadResult LoadMarkerTable(CMatrix& table, int takeId) {
    return LoadMarkerTable(table, TakeSource::BuiltIn(takeId));
}

TakeLoadResult LoadMarkerTableFromFile(CMatrix& table, const std::string& path) {
    return LoadMarkerTable(table, TakeSource::File(path));
}

}  // namespace kinovo
