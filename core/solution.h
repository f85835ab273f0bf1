// What a reconstruction method gives for a take, whichever method it is: whether it posed the
// take (and if not, why), the skeleton sized to the subject, the motion, the body measured, which
// joints it solved at which frames, and its report on how well it did (empty where the method
// has none to give). The programs read a solution the same way from every method.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/body_metrics.h"
#include "core/motion_data.h"
#include "core/result.h"
#include "core/skeleton.h"
#include "core/solved_mask.h"

namespace kinovo {

namespace cgm {
struct GaitModelResult;
}

struct Solution {
    // The method that made it ("classic", "refined", "cgm").
    std::string method;
    // Success when the motion was made (it is empty only when the solve was cancelled or its
    // memory could not be had). A failure's message says why the method could not pose the take;
    // an empty message means the markers lack what the method reads, which the caller can name
    // (the roles its mapping misses, no frame with every marker).
    Status status;
    std::unique_ptr<CFigure> figure;      // never null; no joints when nothing was measured
    std::unique_ptr<CMotionData> motion;  // never null
    BodyMetrics body;
    SolvedMask solved;
    // The method's report for the user, as lines of text; empty when it has none.
    std::string report;
    // Lines for the take's description (kinovo-solve --info), "Name: value" each: the parts of the
    // body the method left unposed and the measurements it could not take, what it took for the
    // subject and how it compares with the file; empty when it has none to add.
    std::vector<std::string> notes;
    // The Conventional Gait Model's own outputs under its names (per frame its centres and
    // angles, its parameters, its comparison with the file's): null for the other methods.
    std::shared_ptr<const cgm::GaitModelResult> gaitModel;

    Solution() : figure(std::make_unique<CFigure>()), motion(std::make_unique<CMotionData>()) {}
    bool HasMotion() const { return motion && !motion->IsEmpty(); }
};

}  // namespace kinovo
