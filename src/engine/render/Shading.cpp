// Program selection and uniforms per material kind.
#include "engine/render/Shading.h"

#include "engine/render/ShaderSources.h"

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
    const glm::mat3 m(model);
    // The cast to mat3 has already dropped the translation, which must not move a normal. A
    // uniform scale of 0.00001 has a determinant of about 1e-15 and so takes the fallback too;
    // there the plain matrix still turns the normals the right way, only their length differs.
    const float det = glm::determinant(m);
    return std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(m)) : m;
}

void setColor(int location, AlphaColor c)
{
    glUniform4fv(location, 1, glm::value_ptr(toVec4(c)));
}

int lightTypeCode(scene::LightType type)
{
    switch (type) {
    case scene::LightType::Directional:
        return 0;
    case scene::LightType::Point:
        return 1;
    case scene::LightType::Spot:
        return 2;
    }
    // Reached only by a value outside the three enumerators, which then counts as directional.
    // With no default label in the switch, a compiler can still warn when a new light type lacks
    // its case.
    return 0;
}

} // namespace

// Needs a current GL context, since it builds programs. Uniform locations are looked up by name
// once here and kept, so the per-frame and per-draw methods only pass stored numbers.
Shading::Shading()
{
    lit_.program = gl::ShaderProgram::build(shaders::kVertex, shaders::kLitFragment, "lit material");
    color_.program = gl::ShaderProgram::build(shaders::kVertex, shaders::kColorFragment, "colour");
    texture_.program = gl::ShaderProgram::build(shaders::kVertex, shaders::kTextureFragment, "texture");
    // All three programs are built from the same vertex source, so these four uniforms are looked
    // up under the same names in each.
    for (Program* p : {&lit_, &color_, &texture_}) {
        p->model = p->program.uniform("uModel");
        p->normalMatrix = p->program.uniform("uNormalMatrix");
        p->viewProjection = p->program.uniform("uViewProjection");
        p->depthBias = p->program.uniform("uDepthBias");
    }
    const gl::ShaderProgram& l = lit_.program;
    litUniforms_.lightCount = l.uniform("uLightCount");
    litUniforms_.eye = l.uniform("uEye");
    litUniforms_.diffuse = l.uniform("uDiffuse");
    litUniforms_.ambient = l.uniform("uAmbient");
    litUniforms_.specular = l.uniform("uSpecular");
    litUniforms_.emissive = l.uniform("uEmissive");
    litUniforms_.shininess = l.uniform("uShininess");
    litUniforms_.textured = l.uniform("uTextured");
    litUniforms_.texture = l.uniform("uTexture");
    litUniforms_.opacity = l.uniform("uOpacity");
    // GL exposes each member of a struct array as its own uniform, so the names are spelled out
    // per slot, from uLights[0].type up to uLights[7].exponent.
    for (std::size_t i = 0; i < kMaxLights; ++i) {
        const std::string prefix = "uLights[" + std::to_string(i) + "].";
        LightUniforms& u = lightUniforms_[i];
        u.type = l.uniform((prefix + "type").c_str());
        u.color = l.uniform((prefix + "color").c_str());
        u.position = l.uniform((prefix + "position").c_str());
        u.direction = l.uniform((prefix + "direction").c_str());
        u.cosCutOff = l.uniform((prefix + "cosCutOff").c_str());
        u.exponent = l.uniform((prefix + "exponent").c_str());
    }
    colorUniform_ = color_.program.uniform("uColor");
    textureOpacity_ = texture_.program.uniform("uOpacity");
    textureSampler_ = texture_.program.uniform("uTexture");
    // Stands in when an item has neither a picture nor a material of a known kind; see the end of
    // prepare.
    defaultMaterial_.diffuse = 0xFFC8C8C8;
}

// Call once per view before the first prepare or prepareLines. Uniform values belong to a program
// and outlast a switch to another one, so what is set here holds for all the draws that follow.
void Shading::beginFrame(const CameraMatrices& camera, const std::vector<LightInfo>& lights)
{
    for (Program* p : {&lit_, &color_, &texture_}) {
        glUseProgram(p->program.name());
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
    }
    glUseProgram(lit_.program.name());
    glUniform3fv(litUniforms_.eye, 1, glm::value_ptr(camera.eye));
    glUniform1i(litUniforms_.texture, 0);
    // With ten lights the first eight are sent; with three, slots 3 to 7 keep their old values and
    // the count of 3 tells the shader how many are current.
    const std::size_t count = std::min(lights.size(), kMaxLights);
    glUniform1i(litUniforms_.lightCount, GLint(count));
    for (std::size_t i = 0; i < count; ++i) {
        const LightInfo& light = lights[i];
        const LightUniforms& u = lightUniforms_[i];
        glUniform1i(u.type, lightTypeCode(light.type));
        glUniform3fv(u.color, 1, glm::value_ptr(light.color));
        glUniform3fv(u.position, 1, glm::value_ptr(light.position));
        glUniform3fv(u.direction, 1, glm::value_ptr(light.direction));
        // The cone's half-angle goes over as a cosine: 60 degrees gives 0.5, and 180 gives -1, the
        // lowest a cosine can be.
        glUniform1f(u.cosCutOff, std::cos(glm::radians(light.spotCutOff)));
        glUniform1f(u.exponent, light.spotExponent);
    }
    glUseProgram(texture_.program.name());
    glUniform1i(textureSampler_, 0);
    // use() compares against this without asking GL, so it has to name the program that is really
    // bound at this point.
    current_ = texture_.program.name();
}

void Shading::use(const Program& p, const glm::mat4& model, float depthBias)
{
    // glUniform calls write to the bound program, so the switch must come before them; it is
    // skipped when neighbouring items share a program.
    if (current_ != p.program.name()) {
        glUseProgram(p.program.name());
        current_ = p.program.name();
    }
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrixOf(model)));
    glUniform1f(p.depthBias, depthBias);
}

// Picks the program from the item's picture or the material's dynamic type and sets all that the
// draw needs. False means there is nothing to draw, and the uniforms and bindings are then still
// those of an earlier item.
bool Shading::prepare(const DrawItem& item, TextureCache& textures)
{
    // Tested first because picture items come with a null material, which would otherwise end in
    // the lit default below.
    if (item.picture) {
        const unsigned texture = textures.textureFor(*item.picture);
        if (texture == 0)
            return false;
        prepareTexture(texture, item);
        return true;
    }
    if (const auto* colored = dynamic_cast<const scene::ColorMaterialSource*>(item.material)) {
        glm::vec4 c = toVec4(colored->color);
        // The colour program is given no separate opacity, so it is folded into alpha: a
        // half-transparent colour at item opacity 0.5 is drawn with alpha 0.25.
        c.w *= item.opacity; // alpha
        use(color_, item.model, 0.0f);
        glUniform4fv(colorUniform_, 1, glm::value_ptr(c));
        return true;
    }
    if (const auto* textured = dynamic_cast<const scene::TextureMaterialSource*>(item.material)) {
        const unsigned texture = textures.textureFor(textured->texture);
        if (texture == 0)
            return false;
        prepareTexture(texture, item);
        return true;
    }
    // dynamic_cast of a null pointer gives null, so an item without a material passes both tests
    // above and arrives here as well.
    const auto* material = dynamic_cast<const scene::LightMaterialSource*>(item.material);
    prepareLit(material ? *material : defaultMaterial_, item, textures);
    return true;
}

void Shading::prepareLit(const scene::LightMaterialSource& material, const DrawItem& item, TextureCache& textures)
{
    use(lit_, item.model, 0.0f);
    setColor(litUniforms_.diffuse, material.diffuse);
    setColor(litUniforms_.ambient, material.ambient);
    setColor(litUniforms_.specular, material.specular);
    setColor(litUniforms_.emissive, material.emissive);
    glUniform1f(litUniforms_.shininess, material.shininess);
    glUniform1f(litUniforms_.opacity, item.opacity);
    // Asked for before the bind below, so a texture bound during an upload cannot take this one's
    // place.
    const unsigned texture = textures.textureFor(material.texture);
    // Unlike the texture materials, a lit one with an empty bitmap is still drawn, from its
    // colours alone; binding 0 then also drops the previous item's texture.
    glUniform1i(litUniforms_.textured, texture != 0 ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Shading::prepareTexture(unsigned texture, const DrawItem& item)
{
    use(texture_, item.model, 0.0f);
    glUniform1f(textureOpacity_, item.opacity);
    // Unit 0 is the one beginFrame pointed the sampler at.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Shading::prepareLines(const glm::mat4& model, glm::vec4 color)
{
    // About 64 steps of a 24-bit depth buffer: enough to lift lines off their own mesh, too little to show
    // them through anything else.
    constexpr float kLineDepthBias = 64.0f / float(1 << 24);
    // Lines share this program with colour materials, which is why prepare passes a bias of 0
    // explicitly: otherwise the value set here would stay and lift those meshes too.
    use(color_, model, kLineDepthBias);
    glUniform4fv(colorUniform_, 1, glm::value_ptr(color));
}

} // namespace engine::render
