// The marker table of one take: the 32 marker roles the solvers read, one row per frame and three
// columns per role, in centimetres in marker space. It is built from the take's marker data (see
// marker_data.h), whatever file that came from, through the roles' names. The point of role k at
// frame f is (column 3k, column 3k + 2, column 3k + 1) of row f: for a take text that is
// (-X/10, Z/10, -Y/10) of the room's millimetres.
#pragma once

#include <cstddef>
#include <string>

#include <gsl/gsl_matrix.h>

#include "core/capture/marker_view.h"
#include "core/io/take_text_reader.h"
#include "core/marker_data.h"
#include "core/marker_roles.h"
#include "core/math3d.h"
#include "core/take_source.h"

namespace kinovo {

class CMatrix {
public:
    CMatrix() = default;
    virtual ~CMatrix();
    CMatrix(const CMatrix&) = delete;
    CMatrix& operator=(const CMatrix&) = delete;

    // Replaces data with m (which may be null), releasing the previous matrix.
    void Reset(gsl_matrix* m);

    std::size_t FrameCount() const { return data ? data->size1 : 0; }

    // frames x 96 doubles in centimetres; null before the first successful load. Owned.
    gsl_matrix* data = nullptr;
    // Frames per second of the take the table was built from; 0 before the first load.
    double frameRate = 0.0;
};

// The marker point of marker at frame, in single precision. A frame outside the table (or an
// empty table) gives the zero vector: no out-of-range index ever reaches GSL, whose error handler
// would end the process.
Vector3 MarkerPoint(const CMatrix& table, MarkerId marker, std::size_t frame);

// Replaces table's matrix by one built from the markers' frames first <= f < end: row f - first
// holds frame f, role k's columns come from the first marker of the view named as the role, and
// stay zero where the view has no such marker. False, leaving table as it was, for an empty range
// or when the matrix cannot be had (GSL refuses zero rows too).
bool BuildMarkerTable(CMatrix& table, const MarkerView& markers, std::size_t first,
                      std::size_t end);
// The same for every frame.
bool BuildMarkerTable(CMatrix& table, const MarkerView& markers);

// Parses a take text into table. On success table holds a fresh frames x 96 matrix. A short
// record, a text without frames or with too few leaves table as it was. A missing marker fails
// after table has been replaced by the new matrix, filled for the markers before the missing one
// and zero elsewhere.
TakeLoadResult ParseMarkerTable(CMatrix& table, std::string_view text);

// Loads the registered take takeId into table, like ParseMarkerTable. The result's message tells
// the user what went wrong, except for a missing marker, which the built-in takes never meet and
// which fails without a message.
TakeLoadResult LoadMarkerTable(CMatrix& table, int takeId);

// Loads a take text from a file through the same parser. Every failure has its message, since the
// file is the user's own: the user must learn what is wrong with it.
TakeLoadResult LoadMarkerTableFromFile(CMatrix& table, const std::string& path);

// Either of the two, as the source says.
TakeLoadResult LoadMarkerTable(CMatrix& table, const TakeSource& source);

}  // namespace kinovo
