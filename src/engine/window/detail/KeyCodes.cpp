// SDL keys to virtual-key codes.
#include "engine/window/detail/KeyCodes.h"

#include "engine/ui/KeyCode.h"

namespace engine::window {

// Maps a key by its layout symbol, with the named keys first, then letters and digits, and falls
// back on the physical scancode.
int virtualKeyCode(const SDL_Keysym& key)
{
    switch (key.sym) {
    case SDLK_ESCAPE:
        return ui::KeyEscape;
    case SDLK_LEFT:
        return ui::KeyLeft;
    case SDLK_UP:
        return ui::KeyUp;
    case SDLK_RIGHT:
        return ui::KeyRight;
    case SDLK_DOWN:
        return ui::KeyDown;
    default:
        break;
    }
    // SDL's letter symbols are lower case even with Shift held: SDLK_c gives 'A' + 2, which is
    // 'C'.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + (key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return '0' + (key.sym - SDLK_0);
    // The offset keeps these codes clear of the letters and digits: scancode 58 becomes 314.
    return key.scancode + 256;
}

} // namespace engine::window
