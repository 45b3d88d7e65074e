// The depth a camera sees: what lies nearer than its near plane or farther than its far plane is clipped.
#pragma once

namespace engine::scene {

// Distances along the camera's view, in world units. A scene larger than a thousand units sets its own.
struct DepthRange {
    float nearPlane = 1.0f;
    float farPlane = 1000.0f;
};

} // namespace engine::scene
