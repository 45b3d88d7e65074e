// Cost of building the island's ground against the same work done as bare loops over flat arrays, and cost of
// one movement tick (height query, collision scan over the ground's 44 children, marker). Run from the repo
// root: the form reads ./textures.
#include "app/Principale.h"
#include "engine/scene/MeshData.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using engine::scene::Vertex;

std::unique_ptr<TfPrincipale> nouvelleForme()
{
    return std::make_unique<TfPrincipale>("./textures");
}

// The form's own ground build: heightmap copy and blur, plane, copy, heights, normals, handed to mSol, scale
// fields and the placed objects.
void CreerIle511(benchmark::State& state)
{
    const auto form = nouvelleForme();
    for (auto _ : state) {
        form->CreerIle(511);
        benchmark::DoNotOptimize(form->mSol->data().vertices().data());
    }
}
BENCHMARK(CreerIle511)->Unit(benchmark::kMillisecond)->MinTime(3);

// One running-sum pass of the radius-8 stack blur over `n` values `pas` apart, into `sortie`.
template <class Entree, class Sortie>
void passeFlou(const Entree* entree, Sortie* sortie, int n, std::size_t pas)
{
    constexpr int r = 8;
    auto v = [&](int i) -> std::uint32_t { return entree[std::size_t(std::clamp(i, 0, n - 1)) * pas]; };
    std::uint32_t somme = 0, sortants = 0, entrants = 0;
    for (int k = -r; k <= 0; ++k) {
        somme += std::uint32_t(r + 1 + k) * v(k);
        sortants += v(k);
    }
    for (int k = 1; k <= r; ++k) {
        somme += std::uint32_t(r + 1 - k) * v(k);
        entrants += v(k);
    }
    for (int x = 0; x < n; ++x) {
        sortie[std::size_t(x) * pas] = static_cast<Sortie>(somme / 81);
        somme -= sortants;
        sortants -= v(x - r);
        entrants += v(x + r + 1);
        somme += entrants;
        sortants += v(x + 1);
        entrants -= v(x + 1);
    }
}

// The floor: the same ground written straight, with no engine types but the vertex layout the renderer needs.
void PlancherIle511(benchmark::State& state)
{
    engine::image::Bitmap heightmap;
    heightmap.loadFromFile("./textures/heightmap.jpg");
    const int largeur = heightmap.width(), hauteur = heightmap.height();
    const int n = 511, cote = n + 1;
    const std::size_t points = std::size_t(cote) * std::size_t(cote);
    std::array<float, 766> hauteurs{};
    for (int s = 0; s < 766; ++s)
        hauteurs[std::size_t(s)] = static_cast<float>(double(s) / 255.0 * 512.0 / 25.0);
    engine::scene::MeshData sol;

    for (auto _ : state) {
        // Blur: rows into integers, then columns back into bytes, the four channels alike.
        std::vector<std::uint8_t> pixels(heightmap.bits(), heightmap.bits() + heightmap.byteCount());
        std::vector<std::uint32_t> lignes(pixels.size());
        for (int y = 0; y < hauteur; ++y)
            for (int c = 0; c < 4; ++c) {
                const std::size_t debut = std::size_t(y) * std::size_t(largeur) * 4 + std::size_t(c);
                passeFlou(pixels.data() + debut, lignes.data() + debut, largeur, 4);
            }
        for (int x = 0; x < largeur; ++x)
            for (int c = 0; c < 4; ++c) {
                const std::size_t debut = std::size_t(x) * 4 + std::size_t(c);
                passeFlou(lignes.data() + debut, pixels.data() + debut, hauteur, std::size_t(largeur) * 4);
            }

        // Plane layout in two layers, then the indices.
        std::vector<Vertex> sommets(2 * points);
        for (int i = 0; i < cote; ++i)
            for (int j = 0; j < cote; ++j) {
                Vertex& avant = sommets[std::size_t(i) * std::size_t(cote) + std::size_t(j)];
                avant.position = {float(j) / float(n) - 0.5f, float(i) / float(n) - 0.5f, 0.0f};
                avant.texCoord = {float(j) / float(n), float(i) / float(n)};
                avant.normal = {0, 0, -1};
                Vertex& arriere = sommets[points + std::size_t(i) * std::size_t(cote) + std::size_t(j)];
                arriere = avant;
                arriere.normal = {0, 0, 1};
            }
        const std::size_t cellules = std::size_t(n) * std::size_t(n);
        std::vector<std::uint32_t> indices(12 * cellules);
        const auto L = static_cast<std::uint32_t>(points);
        std::uint32_t* devant = indices.data();
        std::uint32_t* dos = indices.data() + 6 * cellules;
        for (int d = 0; d < n; ++d)
            for (int k = 0; k < n; ++k) {
                const auto c = static_cast<std::uint32_t>(d * cote + k), e = c + std::uint32_t(cote);
                *devant++ = c, *devant++ = c + 1, *devant++ = e, *devant++ = e, *devant++ = c + 1, *devant++ = e + 1;
                *dos++ = L + c, *dos++ = L + e, *dos++ = L + c + 1, *dos++ = L + e, *dos++ = L + e + 1,
                *dos++ = L + c + 1;
            }

        // Heights from the blurred pixels, both layers.
        for (int y = 0; y < cote; ++y)
            for (int x = 0; x < cote; ++x) {
                const std::uint8_t* p = pixels.data() + (std::size_t(y) * std::size_t(largeur) + std::size_t(x)) * 4;
                const float h = hauteurs[std::size_t(p[0]) + p[1] + p[2]];
                const std::size_t v = std::size_t(y) * std::size_t(cote) + std::size_t(x);
                sommets[v].position.z = h;
                sommets[v + points].position.z = h;
            }

        // Face normals in index order, the last triangle winning.
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            Vertex& a = sommets[indices[t]];
            Vertex& b = sommets[indices[t + 1]];
            Vertex& c = sommets[indices[t + 2]];
            glm::vec3 normale = glm::cross(b.position - a.position, b.position - c.position);
            const float longueur = glm::length(normale);
            if (longueur > 0)
                normale /= longueur;
            a.normal = b.normal = c.normal = normale;
        }

        sol.assign(std::move(sommets), std::move(indices));
        benchmark::DoNotOptimize(sol.vertices().data());
    }
}
BENCHMARK(PlancherIle511)->Unit(benchmark::kMillisecond)->MinTime(3);

// A movement tick on the built island, the walker going back and forth over open ground.
void TickDeMarche(benchmark::State& state)
{
    const auto form = nouvelleForme();
    form->debut = false;
    form->dmyJoueurOrientation->setPosition(glm::vec3{-60, 0, 12});
    float vitesse = 0.5f;
    for (auto _ : state) {
        vitesse = -vitesse;
        form->tbVitesse->setValue(vitesse);
        form->faniPrincipaleProcess();
        benchmark::DoNotOptimize(form->dmyPositionJoueurCarte->position());
    }
    state.counters["children"] = double(form->mSol->childrenCount());
}
BENCHMARK(TickDeMarche)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
