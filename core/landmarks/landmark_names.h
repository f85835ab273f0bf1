// What each marker-set convention calls the landmarks of landmark_table.h. A convention is a text
// of `landmark = NAME, NAME, ...` lines, so a new convention is new data, not new code. In a name,
// {s} stands for the side as the convention spells it (L/R, Left/Right, and G/D in French sets) and
// {n} for a marker's number (1 to 9) in a cluster; case and the separators . _ - and space do not
// count, so "{s}.ASIS" names "L.ASIS", "l_asis" and "Left ASIS" alike.
#pragma once

#include <span>
#include <string_view>

namespace kinovo::landmarks {

struct Convention {
    std::string_view id;     // "plug-in-gait"
    std::string_view title;  // "Vicon Plug-in Gait", for reports
    // How the convention writes the sides, for naming a landmark the file lacks ("LKNE").
    std::string_view left;
    std::string_view right;
    // Its sides are G and D (gauche, droite) besides L and R: French sets only, so that a "D" in
    // another set's name is never read as right.
    bool frenchSides = false;
    // Its labels may carry the name of the skeleton or asset in front, joined by an underscore
    // ("Skeleton_Hip1"), as OptiTrack's Motive writes them.
    bool assetPrefix = false;
    std::string_view names;
};

// Every convention, in the order a tie between two conventions naming the same labels prefers.
std::span<const Convention> Conventions();

}  // namespace kinovo::landmarks
