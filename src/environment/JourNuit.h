// The in-game clock that the sun rig's angle shows.
#pragma once

#include <string>

namespace environment {

// "HH:MM" for an angle of the rig in degrees from 0 to 360: 0 is noon, one degree four minutes, rounded to the
// nearest minute with halves to even. Below 180 the time runs from 12:00 up to 24:00, from 180 on from 00:00.
std::string heureDuJeu(float angle);

} // namespace environment
