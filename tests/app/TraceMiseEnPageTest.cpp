// The layout trace: one line per named control with its place in the window, written again only when a layout
// changed it, and no hook at all unless asked for.
#include "app/TraceMiseEnPage.h"

#include "engine/ui/Controls.h"
#include "engine/ui/DockLayout.h"
#include "engine/ui/Form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace engine::ui;

namespace {

// A 400 x 300 form with a band along its bottom holding a button at its right end and an unnamed filler.
struct PetiteForme {
    PetiteForme()
    {
        forme.bounds = {0, 0, 400, 300};
        auto* bande = forme.emplaceChild<Layout>("bande");
        bande->align = Align::Bottom;
        bande->bounds.height = 100;
        auto* bouton = bande->emplaceChild<Rectangle>("bouton");
        bouton->align = Align::Right;
        bouton->bounds.width = 50.5f;
        bouton->margins = {0, 10, 5, 10};
        bande->emplaceChild<Rectangle>("")->align = Align::Client;
        dockLayout(forme);
    }

    Form forme{"forme"};
};

} // namespace

TEST(TraceMiseEnPage, NamesEachNamedControlWithItsPlaceInTheWindowRootFirst)
{
    PetiteForme f;
    EXPECT_EQ(tracemiseenpage::miseEnPage(f.forme), "layout forme 0 0 400 300\n"
                                                    "layout bande 0 200 400 100\n"
                                                    "layout bouton 344.5 210 50.5 80\n");
}

TEST(TraceMiseEnPage, TheHookWritesTheLayoutAfterTheFramesThatChangedIt)
{
    PetiteForme f;
    const engine::window::Application::Frame image{1, 400, 300};
    ASSERT_EQ(setenv("TIDEWICK_TRACE_LAYOUT", "1", 1), 0);
    const auto hook = tracemiseenpage::apresMiseEnPage(f.forme);
    unsetenv("TIDEWICK_TRACE_LAYOUT");
    ASSERT_TRUE(hook);
    const std::string avant = tracemiseenpage::miseEnPage(f.forme);

    testing::internal::CaptureStderr();
    hook(image);
    hook(image);
    f.forme.bounds = {0, 0, 500, 320};
    dockLayout(f.forme);
    hook(image);
    hook(image);
    const std::string ecrit = testing::internal::GetCapturedStderr();

    const std::string apres = tracemiseenpage::miseEnPage(f.forme);
    EXPECT_NE(apres, avant);
    EXPECT_EQ(ecrit, avant + apres);
}

TEST(TraceMiseEnPage, NoHookWithoutTheVariable)
{
    PetiteForme f;
    unsetenv("TIDEWICK_TRACE_LAYOUT");
    EXPECT_FALSE(tracemiseenpage::apresMiseEnPage(f.forme));
}
