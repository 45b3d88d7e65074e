// The one place where the world's camera convention meets GL's.
#include "engine/render/detail/CameraMatrices.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

// Turns a camera's absolute matrix and lens values into the matrices and eye point used for
// drawing and sorting.
CameraMatrices cameraMatrices(const glm::mat4& cameraAbsolute, float angleOfViewDegrees, float aspect,
                              scene::DepthRange depth)
{
    const glm::mat4 flipYZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, -1.0f));
    CameraMatrices m;
    // The flip comes after the inverse, in camera space: for a camera at the origin, (0, 2, 5)
    // becomes (0, -2, -5).
    m.view = flipYZ * glm::inverse(cameraAbsolute);
    // Zero or negative aspects count as 1.
    m.projection = glm::perspective(glm::radians(angleOfViewDegrees), aspect > 0 ? aspect : 1.0f, depth.nearPlane,
                                    depth.farPlane);
    m.viewProjection = m.projection * m.view;
    m.eye = glm::vec3(cameraAbsolute[3]);
    return m;
}

} // namespace engine::render
