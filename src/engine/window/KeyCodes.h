// Virtual-key codes for SDL's keys: the codes the form's key handler reads.
#pragma once

#include <SDL_keyboard.h>

namespace engine::window {

// Escape 27 and the arrows 37 to 40; letters and digits their upper-case ASCII code; any other key its
// scancode plus 256, so that every key press has a non-zero code of its own.
int virtualKeyCode(const SDL_Keysym& key);

} // namespace engine::window
