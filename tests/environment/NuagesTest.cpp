// The cloud layer on the form: how many clouds the slider brings, what a new cloud is made of, drift and wrap.
#include "FormeEssai.h"
#include "engine/image/OpaqueBox.h"

#include <gtest/gtest.h>

using engine::Point3D;

using engine::scene::Plane;

namespace {

class Nuages : public ::testing::Test {
protected:
    std::unique_ptr<TfPrincipale> forme = essai::nouvelleForme();

    std::size_t nombreDeNuages() const { return forme->dmyNuages->childrenCount() - 1; }
    Plane* nuage(std::size_t i) const { return dynamic_cast<Plane*>(forme->dmyNuages->child(i + 1)); }
    Plane* ajouterNuage(float x, float y, float z)
    {
        Plane* p = forme->dmyNuages->emplaceChild<Plane>();
        p->setPosition(Point3D{x, y, z});
        return p;
    }
};

} // namespace

TEST_F(Nuages, SliderBringsOneCloudPerRunAndNeverTakesAnyAway)
{
    struct Etape {
        double curseur;
        int passes;
        std::size_t apres;
    };
    // One form, one step after the other: the count only ever climbs.
    const Etape etapes[] = {
        {0, 5, 0},     // no cloud wanted
        {30, 10, 10},  // one per run
        {30, 30, 30},  // up to 30: with 31 children, 30 > 30 is false
        {30.5, 5, 31}, // the smallest whole number not below the slider
        {10, 5, 31},   // lowering the slider removes none
    };
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.curseur);
        forme->tbNuages->setValue(e.curseur);
        for (int k = 0; k < e.passes; ++k)
            forme->AnimerNuages();
        EXPECT_EQ(nombreDeNuages(), e.apres);
    }
    EXPECT_EQ(forme->dmyNuages->child(0), forme->textureDrapeau) << "the material source stays first";
}

TEST_F(Nuages, NewCloudTakesItsDrawsInOrder)
{
    const engine::scene::MaterialSource* materiaux[] = {forme->TextureNuage2, forme->TextureNuage,
                                                        forme->TextureNuage3};
    const double diviseurs[] = {2, 3, 1.5};
    bool vus[3] = {};
    forme->tbNuages->setValue(250);
    for (std::uint64_t graine = 1; graine <= 40; ++graine) {
        SCOPED_TRACE(graine);
        forme->aleatoire.seed(graine);
        engine::Random attendu;
        attendu.seed(graine);
        forme->AnimerNuages();
        Plane* p = nuage(nombreDeNuages() - 1);
        ASSERT_NE(p, nullptr);

        const int s = attendu.next(1500);
        const int k = attendu.next(3);
        vus[k] = true;
        const float opacite = float(attendu.next());
        const float x = float(attendu.next() * 2000 - 1000);
        const float y = float(attendu.next() * -100 - 50);
        const float z = float(attendu.next() * 1000 - 500);
        const float rotation = float(attendu.next() * 360);

        EXPECT_EQ(p->materialSource(), materiaux[k]);
        EXPECT_EQ(p->width(), float(s));
        EXPECT_EQ(p->height(), float(s / diviseurs[k]));
        EXPECT_EQ(p->depth(), 0.001f);
        EXPECT_EQ(p->opacity(), opacite);
        EXPECT_TRUE(p->twoSide);
        EXPECT_FALSE(p->zWrite);
        EXPECT_FALSE(p->hitTest);
        EXPECT_FLOAT_EQ(p->rotationAngle().x, 90);
        EXPECT_NEAR(p->rotationAngle().z, rotation, 1e-3f);
        // Made, then drifted in the same run.
        EXPECT_EQ(p->position().x, float(double(x) + -50.0 / double(y)));
        EXPECT_EQ(p->position().y, y);
        EXPECT_EQ(p->position().z, z);
        EXPECT_GE(y, -150.0f);
        EXPECT_LE(y, -50.0f);
    }
    EXPECT_TRUE(vus[0] && vus[1] && vus[2]) << "every kind of cloud was checked";
}

// Each cloud leaves out the transparent margins and corners of its texture yet keeps every texel that shows where
// the whole plane has it, and the whole plane's stretch onto its size.
TEST_F(Nuages, NewCloudCoversOnlyTheOutlineOfWhatItsTextureShows)
{
    forme->tbNuages->setValue(30);
    for (int k = 0; k < 30; ++k)
        forme->AnimerNuages();
    for (std::size_t i = 0; i < nombreDeNuages(); ++i) {
        SCOPED_TRACE(i);
        const Plane& p = *nuage(i);
        const engine::image::Bitmap& texture =
            dynamic_cast<const engine::scene::LightMaterialSource*>(p.materialSource())->texture;
        const engine::image::PixelBox opaque = *engine::image::opaqueBox(texture);
        glm::vec2 lo(1.0f), hi(0.0f);
        for (const engine::scene::Vertex& v : p.data().vertices()) {
            EXPECT_NEAR(v.position.x, v.texCoord.x - 0.5f, 1e-6f);
            EXPECT_NEAR(v.position.y, v.texCoord.y - 0.5f, 1e-6f);
            lo = glm::min(lo, v.texCoord);
            hi = glm::max(hi, v.texCoord);
        }
        EXPECT_LE(lo.x * float(texture.width()), float(opaque.left));
        EXPECT_LE(lo.y * float(texture.height()), float(opaque.top));
        EXPECT_GE(hi.x * float(texture.width()), float(opaque.right + 1));
        EXPECT_GE(hi.y * float(texture.height()), float(opaque.bottom + 1));
        EXPECT_LT((hi.x - lo.x) * (hi.y - lo.y), 0.8f) << "a fifth of each texture, at least, is left out";
        // The front layer's triangles, in texture coordinates.
        float area = 0;
        const std::vector<engine::scene::Vertex>& v = p.data().vertices();
        const std::vector<std::uint32_t>& t = p.data().indices();
        for (std::size_t k = 0; k < t.size() / 2; k += 3) {
            const glm::vec2 a = v[t[k]].texCoord, b = v[t[k + 1]].texCoord, c = v[t[k + 2]].texCoord;
            area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        }
        EXPECT_LT(area, 0.65f) << "the outline leaves out more than a third of each texture";
        EXPECT_FLOAT_EQ(p.stretch().scale.x, p.width());
        EXPECT_FLOAT_EQ(p.stretch().scale.y, p.height());
    }
}

TEST_F(Nuages, CloudsDriftByHeightAndWrapOnlyBeyondTheEdge)
{
    forme->tbNuages->setValue(0);
    Plane* bas = ajouterNuage(0, -50, 10);
    Plane* haut = ajouterNuage(0, -150, 10);
    Plane* auBord = ajouterNuage(999, -50, 20);
    Plane* dehors = ajouterNuage(1000, -50, 30);
    const auto taille = dehors->size();
    forme->aleatoire.seed(5);
    engine::Random attendu;
    attendu.seed(5);

    forme->AnimerNuages();

    EXPECT_EQ(nombreDeNuages(), 4u);
    EXPECT_EQ(bas->position().x, 1.0f);
    EXPECT_EQ(haut->position().x, float(1.0 / 3));
    // Reaching 1000 exactly is not beyond it.
    EXPECT_EQ(auBord->position(), glm::vec3(1000, -50, 20));
    // Beyond 1000: back to -1000 at a new height and depth, drawn in the order Y, Z; the rest stays.
    const float y = float(attendu.next() * -100 - 50);
    const float z = float(attendu.next() * 1000 - 500);
    EXPECT_EQ(dehors->position(), glm::vec3(-1000, y, z));
    EXPECT_EQ(dehors->size(), taille);

    forme->AnimerNuages();
    EXPECT_EQ(auBord->position().x, -1000.0f);
    EXPECT_EQ(dehors->position().x, float(-1000.0 + -50.0 / double(y)));
}
