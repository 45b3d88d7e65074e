// Key codes: what a form's key handler receives for a key press, the same whatever the window system.
#pragma once

namespace engine::ui {

// Every key press has a non-zero code of its own. The keys without a character that have a name here take the
// virtual-key codes of desktop systems; a letter or a digit is its upper-case ASCII code ('A', '5'); any other
// key is its scancode (the USB HID usage) plus 256.
enum KeyCode : int { KeyEscape = 27, KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40 };

} // namespace engine::ui
