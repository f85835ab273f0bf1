#include "core/reconstruction.h"

namespace kinovo {

BodyMetrics ReconstructMotion(int takeId, CFigure& figure, CMotionData& motion, CMatrix& table) {
    if (!LoadMarkerTable(table, takeId)) {
        return {};
    }
    return SolveTable(table, figure, motion);
}

}  // namespace kinovo
