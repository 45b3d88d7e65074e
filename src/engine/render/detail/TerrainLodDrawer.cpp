// Level-of-detail drawing of the ground with GL multi-draws over index ranges.
#include "engine/render/detail/TerrainLodDrawer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>

namespace engine::render {

TerrainLodDrawer::Entry& TerrainLodDrawer::entryFor(const scene::MeshData& mesh, const GpuMesh& gpu)
{
    Entry& entry = entries_[&mesh];
    // Change stamps start at 1, so a new entry is always built, and a mesh without the plane layout is looked at
    // once per version rather than at every draw.
    if (entry.version == mesh.version())
        return entry;
    entry.version = mesh.version();
    entry.selected = false;
    // A build started ahead was made for this very version, after the same check of the layout.
    entry.lod = prebuilds_ ? prebuilds_->take(mesh) : nullptr;
    if (!entry.lod) {
        if (const std::optional<int> n = TerrainLod::planeSubdivisions(mesh))
            entry.lod = std::make_unique<TerrainLod>(mesh, *n);
    }
    if (entry.lod) {
        if (!entry.indices)
            entry.indices = gl::Buffer::create();
        // Uploaded through the copy buffer binding so that no vertex array's element buffer changes.
        glBindBuffer(GL_COPY_WRITE_BUFFER, entry.indices.name());
        fillBoundIndices(gpu, entry.lod->indices());
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
        entry.lod->releaseIndices(!morphing_ && cullHidden_);
        if (morphing_)
            uploadPoints(entry, mesh);
    }
    return entry;
}

namespace {

// A float texture read by texelFetch only, made on texture unit `unit` so that the material's on unit 0 stays.
void uploadTexels(gl::Texture& texture, int unit, GLint format, GLenum layout, int width, int height,
                  const float* texels)
{
    if (!texture)
        texture = gl::Texture::create();
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, GL_FLOAT, texels);
    glActiveTexture(GL_TEXTURE0);
}

constexpr int kPointsUnit = 1, kChunkMorphsUnit = 2;

} // namespace

void TerrainLodDrawer::uploadPoints(Entry& entry, const scene::MeshData& mesh)
{
    const std::size_t layer = mesh.vertices().size() / 2;
    std::vector<float> texels;
    texels.reserve(4 * layer);
    for (std::size_t v = layer; v < mesh.vertices().size(); ++v) {
        const scene::Vertex& vertex = mesh.vertices()[v];
        texels.insert(texels.end(), {vertex.normal.x, vertex.normal.y, vertex.normal.z, vertex.position.z});
    }
    const int side = int(std::lround(std::sqrt(double(layer))));
    uploadTexels(entry.points, kPointsUnit, GL_RGBA32F, GL_RGBA, side, side, texels.data());
}

std::optional<TerrainLodDrawer::MorphUniforms> TerrainLodDrawer::morphUniforms()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    MorphUniforms u;
    u.gridCells = glGetUniformLocation(GLuint(program), "uGridCells");
    if (u.gridCells < 0)
        return std::nullopt;
    u.chunkShift = glGetUniformLocation(GLuint(program), "uChunkShift");
    u.rowStride = glGetUniformLocation(GLuint(program), "uRowStride");
    u.rowStrideInverse = glGetUniformLocation(GLuint(program), "uRowStrideInverse");
    u.layerStart = glGetUniformLocation(GLuint(program), "uLayerStart");
    return u;
}

void TerrainLodDrawer::bindMorphs(Entry& entry, const MorphUniforms& uniforms, const GpuMesh& gpu)
{
    const TerrainLod& lod = *entry.lod;
    chunkTexels_.clear();
    for (std::size_t i = 0; i < lod.chunkLevels().size(); ++i)
        chunkTexels_.insert(chunkTexels_.end(), {float(lod.chunkLevels()[i]), lod.chunkMorphs()[i]});
    uploadTexels(entry.chunkMorphs, kChunkMorphsUnit, GL_RG32F, GL_RG, lod.chunksPerSide(), lod.chunksPerSide(),
                 chunkTexels_.data());
    glActiveTexture(GLenum(GL_TEXTURE0 + kPointsUnit));
    glBindTexture(GL_TEXTURE_2D, entry.points.name());
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(uniforms.gridCells, lod.gridCells());
    glUniform1i(uniforms.chunkShift, TerrainLod::kChunkShift);
    // The vertex buffer holds the grid's rows padded to its stride; a mesh not marked as a terrain keeps them as
    // they are.
    const int rowStride = gpu.rowStride != 0 ? int(gpu.rowStride) : lod.gridCells() + 1;
    glUniform1i(uniforms.rowStride, rowStride);
    glUniform1f(uniforms.rowStrideInverse, 1.0f / float(rowStride));
    glUniform1i(uniforms.layerStart, int(gpu.gpuIndex(std::uint32_t((lod.gridCells() + 1) * (lod.gridCells() + 1)))));
}

void TerrainLodDrawer::drawRanges(unsigned mode, const std::vector<IndexRange>& ranges, int baseVertex)
{
    counts_.clear();
    offsets_.clear();
    for (const IndexRange& r : ranges) {
        counts_.push_back(int(r.count));
        offsets_.push_back(reinterpret_cast<const void*>(r.first * sizeof(std::uint32_t)));
    }
    if (counts_.empty())
        return;
    baseVertices_.assign(counts_.size(), baseVertex);
    glMultiDrawElementsBaseVertex(mode, counts_.data(), GL_UNSIGNED_INT, offsets_.data(), GLsizei(counts_.size()),
                                  baseVertices_.data());
}

void TerrainLodDrawer::draw(const scene::MeshData& mesh, GpuMesh& gpu, const glm::mat4& model,
                            const CameraMatrices& camera)
{
    Entry& entry = entryFor(mesh, gpu);
    if (!entry.lod) {
        GpuMeshCache::uploadIndices(mesh, gpu);
        drawAllTriangles(gpu);
        return;
    }
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    TerrainLodView view;
    view.model = model;
    view.viewProjection = camera.viewProjection;
    view.eye = camera.eye;
    view.pixelsPerRadian = 0.5f * float(viewport[3]) * camera.projection[1][1];
    const std::optional<MorphUniforms> morph = morphing_ ? morphUniforms() : std::nullopt;
    view.pixelTolerance = morph ? TerrainLod::kMorphingPixelTolerance : TerrainLod::kPixelTolerance;
    view.morphing = morph.has_value();
    view.cullHidden = cullHidden_;
    entry.lod->select(view);
    entry.selected = true;
    if (morph)
        bindMorphs(entry, *morph, gpu);

    // The chunks' lists index the mesh's own vertices: borrow the mesh's vertex array with their element buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices.name());
    drawRanges(GL_TRIANGLES, entry.lod->triangles());
    // The first layer faces down: seen only from under the ground. It mirrors the second vertex for vertex, so the
    // same lists draw it, a layer lower and wound the other way round.
    if (entry.lod->undersideInView()) {
        GLint frontFace = GL_CW;
        glGetIntegerv(GL_FRONT_FACE, &frontFace);
        glFrontFace(frontFace == GL_CW ? GL_CCW : GL_CW);
        drawRanges(GL_TRIANGLES, entry.lod->triangles(), -GLint(gpu.gpuIndex(std::uint32_t(gpu.vertexCount / 2))));
        glFrontFace(GLenum(frontFace));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.name());
}

void TerrainLodDrawer::drawLines(const scene::MeshData& mesh, const GpuMesh& gpu)
{
    const auto found = entries_.find(&mesh);
    if (found == entries_.end() || !found->second.lod || !found->second.selected ||
        found->second.version != mesh.version()) {
        TerrainDrawer::drawLines(mesh, gpu);
        return;
    }
    drawRanges(GL_LINES, found->second.lod->lineRanges());
}

} // namespace engine::render
