// Which of a frame's lights can shine on the side of a flat surface that the eye sees.
#pragma once

#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/ShaderSources.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::render {

// A plane in the world: a point of it, its normal (either way round) and how far the drawn part of it reaches
// from that point.
struct WorldSurface {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
    float reach = 0;
};

// The indices of the lights that may light the pixels of `surface` seen from `eye`, in order. Every such pixel
// is lit with the normal turned towards the eye; a light behind the plane from the eye's side (a sun above a
// cloud seen from below, a lamp under a roof seen from above) leaves it unlit everywhere, as its angle to that
// normal is more than a right angle at every point, so drawing the surface without it changes no pixel. So does a
// spot whose cone, no wider than a right angle or narrowed by an exponent, points away from every drawn point. A
// light nearly in the plane, within a margin rounding cannot cross, is kept, and so are all of them for an eye
// nearly in the plane.
std::vector<std::size_t> lightsReaching(const std::vector<LightInfo>& lights, const WorldSurface& surface,
                                        glm::vec3 eye);

// `reaching` (indices into the frame's lights, in order) with every other light written like one of them (the same
// type, cone power and place at the eye, `written` per light) added in order: a kind of light comes all or none, so
// the lit programs a flat mesh needs are one per set of kinds (a handful) rather than one per count of the town's
// lamps that can reach its side, each some megabytes of a software rasteriser's compiled code. The lights added
// light none of its pixels.
std::vector<std::size_t> withWholeKinds(const std::vector<std::size_t>& reaching,
                                        const std::vector<shaders::WrittenLight>& written);

} // namespace engine::render
