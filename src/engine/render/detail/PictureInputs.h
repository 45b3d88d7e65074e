// What a view's picture is drawn from, kept from one frame to the next: a view drawn again from the same inputs
// would draw the same pixels, so the renderer keeps its last picture instead (the minimap while the walker stands
// still).
#pragma once

#include "engine/core/Color.h"
#include "engine/render/detail/CameraMatrices.h"
#include "engine/render/detail/DrawList.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace engine::render {

// The inputs are the background, the camera, the lights and every draw: its mesh and picture by their change
// stamps, its material by its values, its place, opacity and faces. The target's size and smoothing are not among
// them: a target made anew for others has no picture to keep (`forget`). Some draws depend on more than that and
// never repeat: a render handler's, which may draw anything, and a terrain's, whose level of detail is built in
// the background and may change its triangles between two frames with equal inputs.
class PictureInputs {
public:
    // Records this frame's inputs; true when they equal the last frame's, whose picture may then be kept.
    bool repeat(AlphaColor background, const CameraMatrices& camera, const DrawList& draws);
    // The next frame will not repeat the last (its picture was lost).
    void forget() { last_.clear(); }

private:
    // Appends the current inputs to `now_`; false when a draw can never repeat.
    bool record(AlphaColor background, const CameraMatrices& camera, const DrawList& draws);
    bool recordDraw(const DrawItem& item);
    bool recordMaterial(const scene::MaterialSource* material);

    template <class T>
    void append(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const std::size_t at = now_.size();
        now_.resize(at + sizeof(T));
        std::memcpy(now_.data() + at, &value, sizeof(T));
    }

    std::vector<unsigned char> last_;
    std::vector<unsigned char> now_;
};

} // namespace engine::render
