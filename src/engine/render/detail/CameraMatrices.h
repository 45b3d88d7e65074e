// View and projection from the world's rules: Y grows downward, a camera looks along its own +Z with its own -Y up.
#pragma once

#include "engine/scene/DepthRange.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    // The camera's world position (for specular highlights and back-to-front sorting).
    glm::vec3 eye{0.0f};
};

// view = diag(1, -1, -1) * inverse(camera's absolute matrix): the camera's +Z becomes GL's forward (-Z) and its
// -Y GL's up, a proper rotation, so winding seen on screen is the winding in the world. The projection is a GL
// perspective with `angleOfViewDegrees` as the vertical angle of view, the given width / height ratio and `depth`
// between its near and far planes.
CameraMatrices cameraMatrices(const glm::mat4& cameraAbsolute, float angleOfViewDegrees, float aspect,
                              scene::DepthRange depth = {});

} // namespace engine::render
