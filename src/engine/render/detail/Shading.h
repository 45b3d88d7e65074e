// The renderer's programs and how each kind of material sets them up for a draw.
#pragma once

#include "engine/render/TextureCache.h"
#include "engine/render/detail/CameraMatrices.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/ShaderProgram.h"
#include "engine/render/detail/ShaderSources.h"
#include "engine/scene/FlatSurface.h"
#include "engine/scene/Material.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine::render {

// How an item's mesh is drawn, as far as the choice of its program goes.
struct MeshDrawing {
    // The draw is one layer standing for two.
    bool coversTwice = false;
    // A lit material is drawn through the morphing ground's vertex stage, whose own uniforms the ground's drawer
    // sets.
    bool morphingGround = false;
    // The plane the mesh lies in, or null when it is not flat: a lit one is drawn without the lights behind it.
    const scene::FlatSurface* flatSurface = nullptr;
};

class Shading {
public:
    // Builds the programs; needs a current context.
    Shading();

    // Camera and lights, the same for every draw of a frame.
    void beginFrame(const CameraMatrices& camera, const std::vector<LightInfo>& lights);
    // Whether `prepare` draws the item lit: a lit material, or none (a light grey lit default).
    static bool lit(const DrawItem& item);
    // Makes the item's program current with its material, transform and opacity: a lit material, a flat colour,
    // an unlit texture, or an image plane's picture. False when the item shows nothing: its texture or picture is
    // empty.
    bool prepare(const DrawItem& item, TextureCache& textures, const MeshDrawing& drawing);
    // The colour program for lines over a mesh drawn with `model`, in `color` (RGBA, alpha already scaled).
    void prepareLines(const glm::mat4& model, glm::vec4 color);

private:
    struct Program {
        gl::ShaderProgram program;
        int model = -1, normalMatrix = -1, viewProjection = -1, depthBias = -1, coversTwice = -1;
    };
    static void lookUpCommonUniforms(Program& p);
    void use(const Program& p, const glm::mat4& model, float depthBias, bool coversTwice);
    void prepareLit(const scene::LightMaterialSource& material, const DrawItem& item, TextureCache& textures,
                    const MeshDrawing& drawing);
    void prepareTexture(unsigned texture, const DrawItem& item, bool coversTwice);

    struct LightUniforms {
        int color = -1, position = -1, direction = -1, cosCutOff = -1, exponent = -1;
    };
    // The lit program written for one layout of lights (their types in order).
    struct LitProgram : Program {
        int eye = -1, diffuse = -1, ambient = -1, specular = -1, emissive = -1, shininess = -1, textured = -1,
            texture = -1, opacity = -1;
        std::vector<LightUniforms> lights;
        // The frame whose camera, and the frame's lights whose values, its uniforms hold.
        std::uint64_t heldFrame = 0;
        std::vector<std::size_t> heldLights;
    };
    using LitKey = std::pair<shaders::LitLayout, bool>;
    // The lit program written for a layout with or without the morphing ground's vertex stage, built the first time
    // it shows up and kept for the next times (a day, a night, the torch on or off: a handful of layouts).
    LitProgram& litProgramFor(const LitKey& key);
    // The lit program for these of the frame's lights (indices into them, in order) and a material of this
    // shininess, its uniforms set for the frame.
    LitProgram& readyFor(const std::vector<std::size_t>& lights, float shininess, bool morphingGround);
    void setFrameUniforms(LitProgram& program, const std::vector<std::size_t>& lights);
    // The frame's lights that can reach the side of the flat mesh in view, with the others of their kinds.
    const std::vector<std::size_t>& lightsFor(const DrawItem& item, const scene::FlatSurface& surface);

    std::map<LitKey, std::unique_ptr<LitProgram>> litPrograms_;
    // Reused from draw to draw: the key looked up, and the lights reaching a flat mesh.
    LitKey key_;
    std::vector<std::size_t> reaching_;
    CameraMatrices camera_;
    std::vector<LightInfo> lights_;
    std::vector<std::size_t> allLights_;
    // Per light of the frame, how lit programs write it: its cone's power (shaders::writtenPower) and whether it
    // stands at the eye (standsAtTheEye).
    std::vector<shaders::WrittenLight> written_;
    std::uint64_t frame_ = 0;
    Program color_, texture_;
    int colorUniform_ = -1;
    int textureOpacity_ = -1, textureSampler_ = -1;
    unsigned current_ = 0;
    scene::LightMaterialSource defaultMaterial_;
};

} // namespace engine::render
