// The day and night cycle: the clock text and every setting of the state each angle of the sun rig selects, and
// the clock text alone for the roundings at the minutes' edges.
#include "environment/JourNuit.h"
#include "FormeEssai.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

enum class Etat { jour, crepuscule, nuit };

struct Cas {
    float angle;
    const char* heure;
    Etat etat;
};

// clang-format off
const Cas cas[] = {
    {0, "12:00", Etat::jour},
    {80, "17:20", Etat::jour},
    {80.5f, "17:22", Etat::crepuscule},
    {90, "18:00", Etat::crepuscule},
    {100, "18:40", Etat::nuit},
    {179.875f, "24:00", Etat::nuit},  // N(719.5) is the even 720
    {180, "00:00", Etat::nuit},
    {260, "05:20", Etat::nuit},
    {270, "06:00", Etat::crepuscule},
    {280, "06:40", Etat::jour},
    {360, "12:00", Etat::jour},
};
// clang-format on

} // namespace

TEST(JourNuit, EachAngleGivesItsClockAndItsLightingState)
{
    const auto forme = essai::nouvelleForme();
    engine::scene::Light* const villes[] = {forme->l1Ville1, forme->l2Ville1, forme->l1Ville2, forme->l1Ville3};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.angle);
        // Start from settings no state makes, so that whatever a state leaves alone shows.
        forme->viewport->color = 0xFF123456;
        forme->sCiel->setMaterialSource(forme->couleurMaillage);
        forme->sCiel->setOpacity(0.77f);
        forme->lSoleil->enabled = c.etat == Etat::nuit;
        for (engine::scene::Light* l : villes)
            l->enabled = c.etat != Etat::nuit;
        forme->dmySoleil->setRotationAngleZ(c.angle);

        forme->faniJourNuitProcess();

        EXPECT_EQ(forme->lblHeure->text, c.heure);
        switch (c.etat) {
        case Etat::crepuscule:
            EXPECT_EQ(forme->viewport->color, 0xFF00008Bu);
            EXPECT_EQ(forme->sCiel->materialSource(), forme->TextureCielNuit);
            EXPECT_EQ(forme->sCiel->opacity(), 0.5f);
            EXPECT_TRUE(forme->lSoleil->enabled);
            for (engine::scene::Light* l : villes)
                EXPECT_FALSE(l->enabled) << l->name();
            break;
        case Etat::nuit:
            EXPECT_EQ(forme->viewport->color, 0xFF000000u);
            EXPECT_EQ(forme->sCiel->materialSource(), forme->couleurMaillage) << "night keeps the sky material";
            EXPECT_EQ(forme->sCiel->opacity(), 1.0f);
            EXPECT_FALSE(forme->lSoleil->enabled);
            for (engine::scene::Light* l : villes)
                EXPECT_TRUE(l->enabled) << l->name();
            break;
        case Etat::jour:
            EXPECT_EQ(forme->viewport->color, 0xFF6495EDu);
            EXPECT_EQ(forme->sCiel->materialSource(), forme->CouleurCielJour);
            EXPECT_EQ(forme->sCiel->opacity(), 0.01f);
            EXPECT_FALSE(forme->lSoleil->enabled) << "day leaves the sun as it was";
            for (engine::scene::Light* l : villes)
                EXPECT_TRUE(l->enabled) << "day leaves the town lights as they were";
            break;
        }
    }
}

TEST(HeureDuJeu, TurnsTheRigsAngleIntoTheNearestMinuteWithHalvesToEven)
{
    // clang-format off
    const std::pair<float, const char*> cas[] = {
        {0, "12:00"},
        {0.125f, "12:00"},   // half a minute, rounded to the even 0
        {0.375f, "12:02"},   // one and a half, to the even 2
        {0.625f, "12:02"},   // two and a half, to the even 2
        {15, "13:00"},
        {179.75f, "23:59"},
        {179.875f, "24:00"}, // the last half-minute before 180 still counts from noon
        {180, "00:00"},
        {180.125f, "00:00"},
        {225.5f, "03:02"},
        {359.875f, "12:00"},
        {360, "12:00"},
    };
    // clang-format on
    for (const auto& [angle, heure] : cas)
        EXPECT_EQ(environment::heureDuJeu(angle), heure) << "angle " << angle;
}
