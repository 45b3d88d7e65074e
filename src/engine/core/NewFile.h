// Files that get a name only once written in full, and only a name that no other file holds.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct NewFileOutcome {
    // Which candidate name the file took; -1 when it took none.
    int taken = -1;
    // 0, or the errno of the step that failed.
    int error = 0;
    // The name that step concerned.
    std::string path;
};

// Writes the bytes to a new file in the folder of nameFor(0), flushes them to disk, then gives the file the
// first of nameFor(0), nameFor(1), ... (names in that same folder) that no file holds. Each name is taken
// exclusively, so no existing file is replaced, not even one that another process makes at the same moment;
// nameFor returns an empty string when no candidate is left, and the outcome is then EEXIST on the last name
// tried. Until it has its name the file has none (or, where the file system cannot make nameless files, a
// temporary one beside the first candidate, removed in the end), so a crash leaves nothing visible.
NewFileOutcome writeNewFile(const std::vector<unsigned char>& bytes, const std::function<std::string(int)>& nameFor);

} // namespace engine
