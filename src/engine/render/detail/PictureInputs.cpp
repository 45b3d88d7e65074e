// The inputs of a view's picture, recorded as bytes: equal bytes, equal pixels.
#include "engine/render/detail/PictureInputs.h"

#include "engine/scene/Material.h"

namespace engine::render {

namespace {

// Tags that keep one kind of record from reading as another.
enum class Kind : unsigned char { NoMaterial, LitMaterial, ColourMaterial, TextureMaterial, Draw, Light, Lists };

} // namespace

// Tells whether a view would draw the same as last frame by writing its inputs as bytes into now_
// and comparing them with last_. record writes the camera and lights, then passes each draw to
// recordDraw, which ends with recordMaterial. A false from either stops the recording at once and
// makes the frame count as new.
bool PictureInputs::repeat(AlphaColor background, const CameraMatrices& camera, const DrawList& draws)
{
    now_.clear();
    if (!record(background, camera, draws)) {
        // With nothing left to compare against, the next frame cannot match either, even if it can
        // be recorded in full.
        last_.clear();
        return false;
    }
    const bool same = !last_.empty() && now_ == last_;
    // Swapping instead of copying lets both vectors reuse their memory; now_ then holds stale
    // bytes until the next call clears it.
    last_.swap(now_);
    return same;
}

bool PictureInputs::record(AlphaColor background, const CameraMatrices& camera, const DrawList& draws)
{
    append(background);
    append(camera.view);
    append(camera.projection);
    for (const LightInfo& light : draws.lights()) {
        append(Kind::Light);
        append(light.type);
        append(light.color);
        append(light.position);
        append(light.direction);
        append(light.spotCutOff);
        append(light.spotExponent);
    }
    for (const std::vector<DrawItem>* list : {&draws.opaque(), &draws.translucent()}) {
        // Marks where each list starts, so a draw that moves from the opaque to the translucent
        // list changes the bytes.
        append(Kind::Lists);
        for (const DrawItem& item : *list)
            if (!recordDraw(item))
                return false;
    }
    return true;
}

bool PictureInputs::recordDraw(const DrawItem& item)
{
    if (item.handlerOwner || (item.mesh && item.mesh->terrain()))
        return false;
    append(Kind::Draw);
    append(item.mesh);
    // The address alone would miss a mesh changed in place; the version shows it. No mesh records
    // null and 0.
    append(item.mesh ? item.mesh->version() : 0);
    append(item.picture);
    append(item.picture ? item.picture->version() : 0);
    append(item.model);
    append(item.opacity);
    append(item.twoSide);
    append(item.zWrite);
    return recordMaterial(item.material);
}

bool PictureInputs::recordMaterial(const scene::MaterialSource* material)
{
    if (!material) {
        append(Kind::NoMaterial);
    } else if (const auto* lit = dynamic_cast<const scene::LightMaterialSource*>(material)) {
        append(Kind::LitMaterial);
        append(lit->diffuse);
        append(lit->ambient);
        append(lit->emissive);
        append(lit->specular);
        append(lit->shininess);
        append(&lit->texture);
        append(lit->texture.version());
    } else if (const auto* colour = dynamic_cast<const scene::ColorMaterialSource*>(material)) {
        append(Kind::ColourMaterial);
        append(colour->color);
    } else if (const auto* textured = dynamic_cast<const scene::TextureMaterialSource*>(material)) {
        append(Kind::TextureMaterial);
        append(&textured->texture);
        append(textured->texture.version());
    } else {
        // A material of another type has values this code cannot record, so its draw counts as
        // changed every frame.
        return false;
    }
    return true;
}

} // namespace engine::render
