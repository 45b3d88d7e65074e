// What the scene needs of the drawn ground: each object's base on it, the sea open, the lake held.
#pragma once

#include "HeightField.h"

#include <string>
#include <vector>

namespace tools {

// A place where the drawn ground must lie within [lowest, highest].
struct GroundRule {
    std::string what;
    double x, y, lowest, highest;
};

std::vector<GroundRule> groundRules();

struct RuleOutcome {
    GroundRule rule;
    double ground;
    bool kept;
};

// Every rule with the drawn ground at its place.
std::vector<RuleOutcome> judgeGround(const DrawnGround& ground);

} // namespace tools
