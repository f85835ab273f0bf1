// The rules that give each of Kinovo's marker names from landmarks, written once per body part for
// every marker set: `target = alternative | alternative ...`, the first alternative whose
// landmarks a file has giving the target. An alternative is an affine combination of landmarks in
// the mapping language (marker_mapping.h): `mid(asis.left, asis.right)`, `2*knee_centre.{s} -
// lateral_femoral_epicondyle.{s}`, a landmark named by its id, its side and its number
// (`thigh_cluster.left.1`); {s} in a target makes one rule per side.
//
// Kinovo's plain joint names mean the joint centres where a file has them (the classic method aims
// the limbs at them) and the lateral markers where it has none (the refined method finds the
// centres). An alternative marked `centres:` applies only to files that give joint centres,
// `skin:` only to files that do not; so the markers the skin convention adds (head_front, shin,
// heel, ...) come from sets of skin markers only. The pelvis's markers come from every set, for
// a method that follows the pelvis by them where the set's centres stop at the hips.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/landmarks/landmark_table.h"

namespace kinovo::landmarks {

enum class RuleMode { any, centres, skin };

struct RuleTerm {
    std::size_t landmark = 0;
    Side side = Side::none;
    int number = 0;
    double weight = 0.0;
};

struct RuleAlternative {
    RuleMode mode = RuleMode::any;
    std::vector<RuleTerm> terms;  // in the expression's order, weights adding up to 1
};

struct MappingRule {
    std::string target;  // a Kinovo marker name
    std::vector<RuleAlternative> alternatives;
    std::size_t line = 0;  // of the rules' text
};

// Every rule, in the order of the text; read once.
std::span<const MappingRule> MappingRules();

// The landmarks whose presence makes a file one that gives joint centres.
std::span<const std::size_t> JointCentreLandmarks();

// What is wrong in the rules' text, one message each; empty for the shipped text (tested).
std::vector<std::string> MappingRuleProblems();

}  // namespace kinovo::landmarks
