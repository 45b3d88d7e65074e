// The ground rules of the scene: buildings, landmarks and trees neither float nor sink, the lake basin
// holds the water plane, the sea stays open.
#include "GroundRules.h"

namespace tools {

namespace {

struct Standing {
    const char* what;
    double x, y, z, height;
};

// Centre and height of everything that stands on the ground; its base is at z - height / 2.
constexpr Standing kStanding[] = {
    {"building 1", 170, 110, -15, 12},   {"building 2", 210, 140, -17, 6},    {"building 3", 215, 130, -15, 8},
    {"building 4", 220, 120, -11, 20},   {"building 5", 219, 140, -17, 6},    {"building 6", 200, 110, -11, 20},
    {"building 7", 200, 120, -17, 8},    {"building 8", 190, 140, -17, 6},    {"building 9", 170, 150, -10, 20},
    {"building 10", 190, 130, -15, 8},   {"building 11", 170, 140, -8, 20},   {"building 12", 170, 175, -11, 20},
    {"building 13", 170, 160, -15, 8},   {"building 14", -165, 200, -15, 20}, {"building 15", -155, 205, -15, 8},
    {"building 16", -150, 190, -12, 6},  {"building 17", -165, -62, -14, 9},  {"building 18", -160, -62, -14, 9},
    {"building 19", -155, -62, -14, 9},  {"building 20", -150, -62, -13, 9},  {"building 21", -145, -62, -12, 9},
    {"building 22", -155, -45, -16, 6},  {"building 23", -160, -50, -15, 20}, {"building 24", -155, -55, -15, 20},
    {"building 25", -135, -45, -15, 20}, {"building 26", -145, -50, -15, 20}, {"building model", 180, 100, -15, 10},
    {"lighthouse", 150, -195, -14, 12},  {"turbine mast", 7, -145, 23.5, 3},  {"flagpole", 7, 28, 29, 10},
};

// Tree centres; a tree's foot is 1.9 below its centre and must touch the ground.
constexpr Standing kTrees[] = {
    {"tree 1", -25, 18, 19.5, 0},     {"tree 2", -25, 22, 19.9, 0}, {"tree 3", -24, 25, 19.3, 0},
    {"tree 4", -15, 23, 17.5, 0},     {"tree 5", -19, 28, 17.4, 0}, {"tree 6", -25, 33, 18.5, 0},
    {"tree model", -20, 20, 18.5, 0},
};

constexpr double kSeaLevel = -22;
constexpr double kLakeLevel = 5;

} // namespace

std::vector<GroundRule> groundRules()
{
    std::vector<GroundRule> rules;
    for (const Standing& s : kStanding) {
        const double base = s.z - s.height / 2;
        rules.push_back({s.what, s.x, s.y, std::max(base - 1, kSeaLevel + 0.2), base + s.height / 2});
    }
    for (const Standing& t : kTrees) {
        const double foot = t.z - 1.9;
        rules.push_back({t.what, t.x, t.y, foot - 0.5, foot + 0.5});
    }
    rules.push_back({"lake bed", -43, 44, -25, kLakeLevel - 1});
    // The lake plane is 35 x 35 around (-40, 41): ground just inside its edges hides the plane's border.
    for (const auto& [x, y] : {std::pair{-56.0, 41.0}, {-24.0, 41.0}, {-40.0, 25.0}, {-40.0, 57.0}}) {
        rules.push_back({"lake rim", x, y, kLakeLevel + 0.5, 25});
    }
    for (const auto& [x, y] :
         {std::pair{-250.0, -250.0}, {250.0, -250.0}, {-250.0, 250.0}, {250.0, 250.0}, {0.0, -250.0}, {-250.0, 0.0}}) {
        rules.push_back({"open sea", x, y, -25, -25});
    }
    return rules;
}

std::vector<RuleOutcome> judgeGround(const DrawnGround& ground)
{
    std::vector<RuleOutcome> outcomes;
    for (const GroundRule& r : groundRules()) {
        const double z = ground.at(r.x, r.y);
        outcomes.push_back({r, z, z >= r.lowest - 1e-9 && z <= r.highest + 1e-9});
    }
    return outcomes;
}

} // namespace tools
