// The wave pass of a subdivided plane: heights from the wave model, then the normals that follow them.
#include "environment/AnimerSurface.h"

#include "app/Principale.h"
#include "environment/TWaveRec.h"

#include <vector>

using engine::Point3D;

namespace environment {

void animerMaillage(engine::scene::MeshData& maillage, const engine::Point3D& origine, const engine::Point3D& centre,
                    const engine::Point3D& vague, int n, float& temps)
{
    // A list, though it holds one wave: the heights are a sum over every wave in it.
    const std::vector<TWaveRec> vagues{TWaveRec{centre, vague, origine}};
    const std::size_t cote = std::size_t(n) + 1;
    const std::size_t couche = cote * cote;
    try {
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                float h = 0;
                for (const TWaveRec& v : vagues)
                    h = v.Wave(h, float(j), float(i), temps);
                h = h * 100;
                const std::size_t k = cote * std::size_t(i) + std::size_t(j);
                maillage.vertexAt(k).position.z = h;
                maillage.vertexAt(couche + k).position.z = h;
            }
    } catch (...) {
        // The heights already written stay, so the renderer must upload them all the same.
        maillage.markChanged();
        throw;
    }
    maillage.calcTangentBinormals();
    temps = static_cast<float>(double(temps) + 0.007);
}

} // namespace environment

void TfPrincipale::AnimerSurface(engine::scene::Plane& plane, const Point3D& origine, const Point3D& centre,
                                 const Point3D& vague, int n)
{
    environment::animerMaillage(plane.data(), origine, centre, vague, n, temps);
}
