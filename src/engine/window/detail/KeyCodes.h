// Key codes for SDL's keys: the codes the form's key handler reads.
#pragma once

#include <SDL_keyboard.h>

namespace engine::window {

// The key's code by the rules of ui/KeyCode.h.
int virtualKeyCode(const SDL_Keysym& key);

} // namespace engine::window
