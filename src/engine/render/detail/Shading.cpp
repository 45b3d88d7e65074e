// Program selection and uniforms per material kind.
#include "engine/render/detail/Shading.h"

#include "engine/render/detail/Headlight.h"
#include "engine/render/detail/LightReach.h"
#include "engine/render/detail/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <string>

namespace engine::render {

namespace {

// Normals go through the inverse transpose so that a stretched mesh (the ground is 512 wide, 50 high) keeps them
// perpendicular to its faces. A flattened matrix has no inverse; its normals cannot matter much, keep them turned.
glm::mat3 normalMatrixOf(const glm::mat4& model)
{
    // Taking the 3x3 part drops the translation, which must not move a normal. The determinant is
    // the volume scale, so a uniform scale below 0.0001 already counts as flattened and takes the
    // fallback.
    const glm::mat3 m(model);
    const float det = glm::determinant(m);
    return std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(m)) : m;
}

// The first of the program's lights before `slot` whose colour is that of the light in `slot`, or -1: lights of one
// colour add up their weights and take the colour once.
int colourSlotOf(const std::vector<LightInfo>& all, const std::vector<std::size_t>& lights, std::size_t slot)
{
    // The result is a position in `lights`, not an index into `all`, and colours must match
    // exactly. With a sun in slot 0 and four lamps of another colour in slots 1 to 4, slots 0 and
    // 1 get -1 and slots 2 to 4 get 1.
    for (std::size_t earlier = 0; earlier < slot; ++earlier)
        if (all[lights[earlier]].color == all[lights[slot]].color)
            return int(earlier);
    return -1;
}

void setColor(int location, AlphaColor c)
{
    glUniform4fv(location, 1, glm::value_ptr(toVec4(c)));
}

} // namespace

void Shading::lookUpCommonUniforms(Program& p)
{
    // Locations belong to one linked program, so this runs after its build. A uniform the program
    // does not use has location -1, which the glUniform calls ignore.
    p.model = p.program.uniform("uModel");
    p.normalMatrix = p.program.uniform("uNormalMatrix");
    p.viewProjection = p.program.uniform("uViewProjection");
    p.depthBias = p.program.uniform("uDepthBias");
    p.coversTwice = p.program.uniform("uCoversTwice");
}

Shading::Shading()
{
    // Only the two unlit programs are built here; a lit one depends on a frame's lights and is
    // built by litProgramFor when a draw first needs it.
    const std::string vertex = shaders::vertex();
    color_.program = gl::ShaderProgram::build(vertex.c_str(), shaders::colorFragment().c_str(), "colour");
    texture_.program = gl::ShaderProgram::build(vertex.c_str(), shaders::textureFragment().c_str(), "texture");
    for (Program* p : {&color_, &texture_})
        lookUpCommonUniforms(*p);
    colorUniform_ = color_.program.uniform("uColor");
    textureOpacity_ = texture_.program.uniform("uOpacity");
    textureSampler_ = texture_.program.uniform("uTexture");
    // Stands in for a missing or unrecognised material in prepareLit; its other fields keep their
    // defaults.
    defaultMaterial_.diffuse = 0xFFC8C8C8;
}

Shading::LitProgram& Shading::litProgramFor(const LitKey& key)
{
    // The map holds pointers to the programs, so a reference returned here stays valid while later
    // layouts are added.
    const auto found = litPrograms_.find(key);
    if (found != litPrograms_.end())
        return *found->second;
    const auto& [layout, morphingGround] = key;
    auto made = std::make_unique<LitProgram>();
    LitProgram& l = *made;
    const std::string vertex = morphingGround ? shaders::morphingGroundVertex() : shaders::vertex();
    l.program = gl::ShaderProgram::build(vertex.c_str(), shaders::litFragment(layout).c_str(),
                                         std::string(morphingGround ? "morphing ground" : "lit material") + " with " +
                                             std::to_string(layout.lights.size()) + " lights");
    lookUpCommonUniforms(l);
    l.eye = l.program.uniform("uEye");
    l.diffuse = l.program.uniform("uDiffuse");
    l.ambient = l.program.uniform("uAmbient");
    l.specular = l.program.uniform("uSpecular");
    l.emissive = l.program.uniform("uEmissive");
    l.shininess = l.program.uniform("uShininess");
    l.textured = l.program.uniform("uTextured");
    l.texture = l.program.uniform("uTexture");
    l.opacity = l.program.uniform("uOpacity");
    // Slot i here is slot i of the layout and of the `lights` list given to setFrameUniforms; the
    // three must keep the same order.
    for (std::size_t i = 0; i < layout.lights.size(); ++i) {
        const std::string prefix = "uLights[" + std::to_string(i) + "].";
        LightUniforms u;
        u.color = l.program.uniform((prefix + "color").c_str());
        u.position = l.program.uniform((prefix + "position").c_str());
        u.direction = l.program.uniform((prefix + "direction").c_str());
        u.cosCutOff = l.program.uniform((prefix + "cosCutOff").c_str());
        u.exponent = l.program.uniform((prefix + "exponent").c_str());
        l.lights.push_back(u);
    }
    if (morphingGround) {
        // Sampler units are kept by the program, so setting them once at build is enough.
        // glUniform1i writes to the current program, hence the switch, and current_ has to follow
        // it or use() could skip a switch it needs.
        glUseProgram(l.program.name());
        glUniform1i(l.program.uniform("uGroundPoints"), 1);
        glUniform1i(l.program.uniform("uChunkMorphs"), 2);
        current_ = l.program.name();
    }
    return *litPrograms_.emplace(key, std::move(made)).first->second;
}

void Shading::setFrameUniforms(LitProgram& l, const std::vector<std::size_t>& lights)
{
    // The glUniform calls below write to whichever program is current, so the switch comes first.
    glUseProgram(l.program.name());
    current_ = l.program.name();
    glUniformMatrix4fv(l.viewProjection, 1, GL_FALSE, glm::value_ptr(camera_.viewProjection));
    glUniform3fv(l.eye, 1, glm::value_ptr(camera_.eye));
    glUniform1i(l.texture, 0);
    for (std::size_t slot = 0; slot < l.lights.size(); ++slot) {
        const LightInfo& light = lights_[lights[slot]];
        const LightUniforms& u = l.lights[slot];
        glUniform3fv(u.color, 1, glm::value_ptr(light.color));
        glUniform3fv(u.position, 1, glm::value_ptr(light.position));
        glUniform3fv(u.direction, 1, glm::value_ptr(light.direction));
        // spotCutOff is in degrees and goes up as a cosine: 60 becomes 0.5, and a wider cone gives
        // a smaller number.
        glUniform1f(u.cosCutOff, std::cos(glm::radians(light.spotCutOff)));
        glUniform1f(u.exponent, light.spotExponent);
    }
    // Records what the uniforms now hold, so that readyFor can skip this upload for further draws
    // with the same lights in the same frame.
    l.heldFrame = frame_;
    l.heldLights = lights;
}

Shading::LitProgram& Shading::readyFor(const std::vector<std::size_t>& lights, float shininess, bool morphingGround)
{
    // Filling the member key in place reuses its vector's storage instead of allocating for each
    // draw.
    auto& [layout, morphing] = key_;
    layout.lights.clear();
    for (std::size_t slot = 0; slot < lights.size(); ++slot) {
        layout.lights.push_back(written_[lights[slot]]);
        // Found per draw rather than in beginFrame, since it depends on which lights this draw
        // keeps: the light whose colour was shared may be absent, and slots shift.
        layout.lights.back().colourSlot = colourSlotOf(lights_, lights, slot);
    }
    // Shininess is part of the key: 30 and 20 lead to two programs, while 30.5 and 20.5 both
    // become kUniformPower and share one that reads uShininess.
    layout.shininessPower = shaders::writtenPower(shininess);
    morphing = morphingGround;
    LitProgram& program = litProgramFor(key_);
    // Two different sets of lights can have the same layout and so the same program, which is why
    // the indices are compared as well as the frame. A new program holds frame 0, and the first
    // beginFrame makes frame_ 1, so it gets its uniforms on first use.
    if (program.heldFrame != frame_ || program.heldLights != lights)
        setFrameUniforms(program, lights);
    return program;
}

void Shading::beginFrame(const CameraMatrices& camera, const std::vector<LightInfo>& lights)
{
    // Makes the uniforms of every lit program out of date at once, without touching the programs;
    // each is refreshed by readyFor if a draw uses it.
    ++frame_;
    camera_ = camera;
    lights_ = lights;
    allLights_.clear();
    written_.clear();
    for (std::size_t i = 0; i < lights.size(); ++i) {
        allLights_.push_back(i);
        const bool spot = lights[i].type == scene::LightType::Spot;
        // Both the cone's power and the standing at the eye can change from frame to frame, and a
        // change selects another lit program. colourSlot stays at -1 until readyFor sets it.
        written_.push_back({lights[i].type,
                            spot ? shaders::writtenPower(lights[i].spotExponent) : shaders::kUniformPower,
                            standsAtTheEye(lights[i], camera.eye)});
    }
    // The unlit programs have no record of the frame they hold, so they get the camera here,
    // whether or not they are drawn with.
    for (Program* p : {&color_, &texture_}) {
        glUseProgram(p->program.name());
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
    }
    // Relies on texture_ being last in the loop above, and therefore current.
    glUniform1i(textureSampler_, 0);
    current_ = texture_.program.name();
}

const std::vector<std::size_t>& Shading::lightsFor(const DrawItem& item, const scene::FlatSurface& surface)
{
    const glm::mat3 turn(item.model);
    // A flattened transform leaves no side to be seen from.
    if (std::abs(glm::determinant(turn)) <= 1e-12f)
        return allLights_;
    // From the centre of the item's bounding sphere no point of it is farther than the radius, so from a point of
    // it no other is farther than twice that.
    const WorldSurface world{glm::vec3(item.model * glm::vec4(surface.point, 1.0f)),
                             normalMatrixOf(item.model) * surface.normal, 2.0f * item.radius};
    // The result lives in a member that the next call overwrites, so the reference serves one draw
    // only; setFrameUniforms keeps its own copy of the indices.
    reaching_ = withWholeKinds(lightsReaching(lights_, world, camera_.eye), written_);
    return reaching_;
}

void Shading::use(const Program& p, const glm::mat4& model, float depthBias, bool coversTwice)
{
    // Skips the switch when consecutive draws share a program. This holds only while current_
    // names the program GL has bound, so code here that calls glUseProgram must also update it.
    if (current_ != p.program.name()) {
        glUseProgram(p.program.name());
        current_ = p.program.name();
    }
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrixOf(model)));
    glUniform1f(p.depthBias, depthBias);
    glUniform1i(p.coversTwice, coversTwice ? 1 : 0);
}

bool Shading::lit(const DrawItem& item)
{
    // Has to agree with the order of cases in prepare. A null material fails both casts and counts
    // as lit, as does a material of another type.
    return !item.picture && !dynamic_cast<const scene::ColorMaterialSource*>(item.material) &&
           !dynamic_cast<const scene::TextureMaterialSource*>(item.material);
}

bool Shading::prepare(const DrawItem& item, TextureCache& textures, const MeshDrawing& drawing)
{
    const bool coversTwice = drawing.coversTwice;
    // A picture takes precedence over the item's material. An empty one returns before any program
    // or uniform is changed.
    if (item.picture) {
        const unsigned texture = textures.textureFor(*item.picture);
        if (texture == 0)
            return false;
        prepareTexture(texture, item, coversTwice);
        return true;
    }
    if (const auto* colored = dynamic_cast<const scene::ColorMaterialSource*>(item.material)) {
        glm::vec4 c = toVec4(colored->color);
        // The two opacities multiply: a colour of alpha 0.5 on an item of opacity 0.5 is drawn
        // with 0.25.
        c.w *= item.opacity; // alpha
        use(color_, item.model, 0.0f, coversTwice);
        glUniform4fv(colorUniform_, 1, glm::value_ptr(c));
        return true;
    }
    if (const auto* textured = dynamic_cast<const scene::TextureMaterialSource*>(item.material)) {
        const unsigned texture = textures.textureFor(textured->texture);
        if (texture == 0)
            return false;
        prepareTexture(texture, item, coversTwice);
        return true;
    }
    // Null for a missing material as well as for one of another type; both fall back to the
    // default.
    const auto* material = dynamic_cast<const scene::LightMaterialSource*>(item.material);
    prepareLit(material ? *material : defaultMaterial_, item, textures, drawing);
    return true;
}

void Shading::prepareLit(const scene::LightMaterialSource& material, const DrawItem& item, TextureCache& textures,
                         const MeshDrawing& drawing)
{
    const std::vector<std::size_t>& lights = drawing.flatSurface ? lightsFor(item, *drawing.flatSurface) : allLights_;
    // readyFor may switch programs to fill the frame's uniforms; use() then makes sure this one is
    // current even when nothing needed refreshing. The material uniforms must follow both.
    const LitProgram& lit = readyFor(lights, material.shininess, drawing.morphingGround);
    use(lit, item.model, 0.0f, drawing.coversTwice);
    setColor(lit.diffuse, material.diffuse);
    setColor(lit.ambient, material.ambient);
    setColor(lit.specular, material.specular);
    setColor(lit.emissive, material.emissive);
    glUniform1f(lit.shininess, material.shininess);
    glUniform1f(lit.opacity, item.opacity);
    // Unlike in prepareTexture's callers, no texture is no reason to skip the draw: uTextured is
    // set to 0 and the item keeps its material colours.
    const unsigned texture = textures.textureFor(material.texture);
    glUniform1i(lit.textured, texture != 0 ? 1 : 0);
    // The morphing ground reads its own textures from units 1 and 2, so unit 0 is selected
    // explicitly before binding.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Shading::prepareTexture(unsigned texture, const DrawItem& item, bool coversTwice)
{
    // The sampler needs no setting here: beginFrame has pointed it at unit 0, where the texture is
    // bound below.
    use(texture_, item.model, 0.0f, coversTwice);
    glUniform1f(textureOpacity_, item.opacity);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Shading::prepareLines(const glm::mat4& model, glm::vec4 color)
{
    // About 64 steps of a 24-bit depth buffer: enough to lift lines off their own mesh, too little to show
    // them through anything else.
    constexpr float kLineDepthBias = 64.0f / float(1 << 24);
    // The bias is 64 / 16777216, about 0.0000038 of the depth range; the other draws pass 0. Lines
    // share the colour program with colour materials, so each of the two sets uColor anew.
    use(color_, model, kLineDepthBias, false);
    glUniform4fv(colorUniform_, 1, glm::value_ptr(color));
}

} // namespace engine::render
