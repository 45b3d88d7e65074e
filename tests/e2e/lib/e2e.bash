# Shared steps of the end-to-end tests: a private X server, the real program started from a scratch folder as a
# user would start it, input through xdotool, screenshots through ImageMagick, and picture checks by regions.
# Sourced by tests/e2e/*.sh, which CTest runs as `bash script <path to sorvane4>` from the repo root.
set -euo pipefail

E2E_BIN=$(realpath "$1")
E2E_REPO=$(pwd)
E2E_BUILD=$(dirname "$E2E_BIN")
E2E_CLOSE_TOOL="$E2E_BUILD/tests/x11_close_window"
E2E_NAME=$(basename "$0" .sh)
E2E_WORK=$(mktemp -d "/tmp/tidewick-e2e-$E2E_NAME.XXXXXX")
E2E_ARTIFACTS="$E2E_BUILD/e2e-artifacts/$E2E_NAME"
E2E_PID=""
E2E_XVFB_PID=""
E2E_WID=""

e2e_cleanup() {
    local status=$?
    [[ -n "$E2E_PID" ]] && kill "$E2E_PID" 2>/dev/null || true
    [[ -n "$E2E_XVFB_PID" ]] && kill "$E2E_XVFB_PID" 2>/dev/null || true
    if ((status != 0)); then
        mkdir -p "$E2E_ARTIFACTS"
        cp -r "$E2E_WORK"/. "$E2E_ARTIFACTS"/ 2>/dev/null || true
        echo "e2e: artifacts kept in $E2E_ARTIFACTS" >&2
    fi
    rm -rf "$E2E_WORK"
    exit "$status"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A private X server, so tests can run side by side and never see each other's windows.
e2e_start_display() {
    local n
    for n in $(seq 120 220); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        E2E_XVFB_PID=$!
        export DISPLAY=":$n"
        local i
        for i in $(seq 1 100); do
            xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
            kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
    done
    e2e_fail "no X server could be started"
}

# Starts the program from a scratch folder holding the textures, as `make run` does from the repo root.
e2e_launch() {
    e2e_start_display
    ln -s "$E2E_REPO/textures" "$E2E_WORK/textures"
    (cd "$E2E_WORK" && LIBGL_ALWAYS_SOFTWARE=1 exec "$E2E_BIN" >"$E2E_WORK/stdout.txt" 2>"$E2E_WORK/stderr.txt") &
    E2E_PID=$!
    local i
    for i in $(seq 1 300); do
        E2E_WID=$(xdotool search --name '^(Sorvane 4|Tidewick \[FPS : [0-9]+\])$' 2>/dev/null | head -n 1 || true)
        [[ -n "$E2E_WID" ]] && break
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended before its window opened: $(cat "$E2E_WORK/stderr.txt")"
        sleep 0.1
    done
    [[ -n "$E2E_WID" ]] || e2e_fail "no window after 30 s"
    xdotool windowfocus "$E2E_WID" 2>/dev/null || true
}

e2e_title() {
    xdotool getwindowname "$E2E_WID"
}

# Waits until the title matches the extended regular expression, at most $2 seconds.
e2e_wait_title() {
    local pattern=$1 seconds=${2:-10} i
    for i in $(seq 1 $((seconds * 10))); do
        [[ $(e2e_title) =~ $pattern ]] && return 0
        sleep 0.1
    done
    e2e_fail "title '$(e2e_title)' never matched '$pattern'"
}

e2e_shot() {
    import -window "$E2E_WID" "$E2E_WORK/$1.png"
    echo "$E2E_WORK/$1.png"
}

# Mean red, green and blue (0 to 255) of a region: file x y width height.
e2e_mean() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -format '%[fx:round(255*mean.r)] %[fx:round(255*mean.g)] %[fx:round(255*mean.b)]' info:
}

# Mean absolute difference (0 to 255) between two pictures over a region: a b x y width height.
e2e_difference() {
    local crop="$5x$6+$3+$4"
    convert "$1" -crop "$crop" +repage "$E2E_WORK/.da.png"
    convert "$2" -crop "$crop" +repage "$E2E_WORK/.db.png"
    compare -metric MAE "$E2E_WORK/.da.png" "$E2E_WORK/.db.png" null: 2>&1 | sed -E 's/^[0-9.e+-]+ \(([0-9.e+-]+)\).*/\1/' |
        awk '{ printf "%d\n", $1 * 255 + 0.5 }'
}

# Standard deviation of the grey level (0 to 255) of a region: detail such as lines or text raises it.
e2e_detail() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format '%[fx:round(255*standard_deviation)]' info:
}

e2e_key() {
    xdotool windowfocus "$E2E_WID" 2>/dev/null || true
    xdotool key --delay 40 "$@"
}

e2e_click() {
    xdotool mousemove --window "$E2E_WID" "$1" "$2" sleep 0.05 click 1
}

# A left-button drag in steps: x1 y1 x2 y2.
e2e_drag() {
    local steps=8 i
    xdotool mousemove --window "$E2E_WID" "$1" "$2" sleep 0.05 mousedown 1
    for i in $(seq 1 $steps); do
        xdotool mousemove --window "$E2E_WID" $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps)) sleep 0.03
    done
    xdotool mouseup 1
}

e2e_wheel_up() {
    xdotool mousemove --window "$E2E_WID" "$1" "$2" click --repeat "${3:-1}" --delay 40 4
}

# Asks the window to close as its close button would, and returns the program's exit status.
e2e_close() {
    "$E2E_CLOSE_TOOL" "$E2E_WID"
    local status=0 i
    for i in $(seq 1 100); do
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.1
    done
    wait "$E2E_PID" || status=$?
    E2E_PID=""
    echo "$status"
}

# Asserts a number comparison: e2e_check <label> <value> <op> <bound>, op one of -lt -le -gt -ge -eq -ne.
e2e_check() {
    local label=$1 value=$2 op=$3 bound=$4
    [ "$value" "$op" "$bound" ] || e2e_fail "$label: $value is not $op $bound"
    echo "ok: $label ($value $op $bound)"
}
