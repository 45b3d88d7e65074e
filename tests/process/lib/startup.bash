# Shared steps of the start-up tests that end before any window exists: a scratch run folder holding a copy of
# the textures, a run of the program there with no display at all, and the check of what it answered.
# Sourced by tests/process/startup_*.sh, which CTest runs as `bash script <path to sorvane4>` from the repo root.
set -euo pipefail

STARTUP_BIN=$(realpath "$1")
STARTUP_REPO=$(pwd)
STARTUP_WORK=$(mktemp -d "/tmp/tidewick-$(basename "$0" .sh).XXXXXX")
trap 'rm -rf "$STARTUP_WORK"' EXIT
# The folder the program starts from, as `make run` starts it from the repo root.
STARTUP_RUN="$STARTUP_WORK/run"
STARTUP_CASES=0
STARTUP_FAILURES=0

# A fresh run folder with a copy of the repo's textures, for the case to spoil.
startup_fresh_folder() {
    rm -rf "$STARTUP_RUN"
    mkdir -p "$STARTUP_RUN"
    cp -r "$STARTUP_REPO/textures" "$STARTUP_RUN/textures"
}

# Runs the program in the run folder (a hang is killed after 60 s) and checks that it exited with status 1,
# wrote exactly `expected` on standard error and nothing on standard output; otherwise prints
# "FAIL: <label>: ..." and counts the failure. startup_expect <label> <expected>
startup_expect() {
    local label=$1 expected=$2 status=0
    (cd "$STARTUP_RUN" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 60 "$STARTUP_BIN" \
        >"$STARTUP_WORK/stdout.txt" 2>"$STARTUP_WORK/stderr.txt") || status=$?
    STARTUP_CASES=$((STARTUP_CASES + 1))
    local stderr stdout
    stderr=$(cat "$STARTUP_WORK/stderr.txt")
    stdout=$(cat "$STARTUP_WORK/stdout.txt")
    if ((status != 1)) || [[ $stderr != "$expected" ]] || [[ -s "$STARTUP_WORK/stdout.txt" ]]; then
        echo "FAIL: $label: status $status, stderr: $stderr, stdout: $stdout"
        STARTUP_FAILURES=$((STARTUP_FAILURES + 1))
    fi
}

# Prints the tally and fails the test if any case failed.
startup_summary() {
    echo "$((STARTUP_CASES - STARTUP_FAILURES)) passed, $STARTUP_FAILURES failed"
    ((STARTUP_FAILURES == 0))
}
