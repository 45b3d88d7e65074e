# Shared steps of the end-to-end tests: a private X server, the real program started from a scratch folder as a
# user would start it, input through xdotool, screenshots through ImageMagick, and picture checks by regions.
# Sourced by tests/e2e/*.sh, which CTest runs as `bash script <path to sorvane4>` from the repo root.
# Frames come slowly on a loaded machine with software rendering, so every check polls with a deadline instead
# of trusting a fixed pause.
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
E2E_STATUS=""
E2E_FIRST_TITLE=""
E2E_SHOTS=0
# The last screenshot taken by a polling check.
E2E_LAST=""

# Regions of the window at its design size 800 x 480 (x y width height).
E2E_VIEW=(0 20 800 305)       # the 3D view above the panel, below the collision message
E2E_MINIMAP=(128 343 194 119) # the minimap picture, left of its zoom slider

# Where the panel puts its controls in a window of W x H: the body keeps 50 pixels from each side and 5 from the
# bottom at a height of 145; the options column and the speed slider keep their places against the body's right
# end, the clock and the minimap against its left end. Sets the E2E_AT_* variables (points are x y, tracks x y
# width height); E2E_AT_ASIDE is a place over the title, which has no hint and takes no input (in a window too
# narrow for the title, the minimap's picture is there, which has no hint either).
e2e_places() {
    local w=$1 h=$2
    E2E_AT_ASIDE=($(((w + 69) / 2)) $((h - 120)))
    E2E_AT_TORCH=($((w - 208)) $((h - 123)))
    E2E_AT_CAMERA=($((w - 207)) $((h - 77)))
    E2E_AT_CHECK_BOX=($((w - 269)) $((h - 21)))
    E2E_AT_SPEED_TRACK=($((w - 123)) $((h - 143)) 16 131)
    E2E_AT_CLOUD_TRACK=($((w - 228)) $((h - 44)) 81 12)
    E2E_AT_ZOOM_TRACK=(327 $((h - 140)) 14 125)
}
e2e_places 800 480

e2e_cleanup() {
    local status=$?
    [[ -n "$E2E_PID" ]] && kill -9 "$E2E_PID" 2>/dev/null || true
    [[ -n "$E2E_XVFB_PID" ]] && kill "$E2E_XVFB_PID" 2>/dev/null || true
    if ((status != 0)); then
        rm -rf "$E2E_ARTIFACTS"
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

# A private X server, so tests can run side by side and never see each other's windows. The server picks a free
# display itself and says which, so two tests starting together never share one. By default an X server resets
# when its last client leaves and drops any client still connecting: the polls below and in e2e_launch come and
# go while the program connects, which then found no display about once in ten launches. Hence -noreset.
e2e_start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$E2E_WORK/.display" >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    local i n
    for i in $(seq 1 100); do
        n=$(cat "$E2E_WORK/.display" 2>/dev/null || true)
        if [[ $n =~ ^[0-9]+$ ]]; then
            export DISPLAY=":$n"
            xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        fi
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    e2e_fail "no X server could be started"
}

# Fails, with what the program wrote, if it is no longer running.
e2e_alive() {
    kill -0 "$E2E_PID" 2>/dev/null || {
        local status=0
        wait "$E2E_PID" || status=$?
        E2E_PID=""
        e2e_fail "the program ended with status $status: $(cat "$E2E_WORK/stderr.txt")"
    }
}

# Starts the program from a scratch folder holding the textures, as `make run` does from the repo root.
e2e_launch() {
    e2e_start_display
    ln -s "$E2E_REPO/textures" "$E2E_WORK/textures"
    e2e_start_in "$E2E_WORK"
}

# Starts the program from the folder given on the display already started, and waits for its window.
e2e_start_in() {
    (cd "$1" && LIBGL_ALWAYS_SOFTWARE=1 exec "$E2E_BIN" >"$E2E_WORK/stdout.txt" 2>"$E2E_WORK/stderr.txt") &
    E2E_PID=$!
    local deadline=$((SECONDS + 60))
    while [[ -z "$E2E_WID" ]]; do
        E2E_WID=$(xdotool search --name '^(Sorvane 4|Tidewick \[FPS : [0-9]+\])$' 2>/dev/null | head -n 1 || true)
        [[ -n "$E2E_WID" ]] && break
        e2e_alive
        ((SECONDS < deadline)) || e2e_fail "no window after 60 s"
        sleep 0.05
    done
    E2E_FIRST_TITLE=$(e2e_title)
    xdotool windowfocus "$E2E_WID" 2>/dev/null || true
}

e2e_title() {
    xdotool getwindowname "$E2E_WID"
}

# The frame rate the title shows (the frames of the last second), or 0 while it still reads "Sorvane 4".
e2e_fps() {
    [[ $(e2e_title) =~ ^Tidewick\ \[FPS\ :\ ([0-9]+)\]$ ]] && echo "${BASH_REMATCH[1]}" || echo 0
}

# Waits for about $1 more frames, counted from the title's frame rate once a second; leaves the count reached in
# E2E_FRAMES.
e2e_wait_frames() {
    local last=$SECONDS now
    E2E_FRAMES=0
    while ((E2E_FRAMES < $1)); do
        sleep 1
        e2e_alive
        now=$SECONDS
        E2E_FRAMES=$((E2E_FRAMES + $(e2e_fps) * (now - last)))
        last=$now
    done
}

# Waits until the title matches the extended regular expression, at most $2 seconds.
e2e_wait_title() {
    local pattern=$1 deadline=$((SECONDS + ${2:-10}))
    until [[ $(e2e_title) =~ $pattern ]]; do
        ((SECONDS < deadline)) || e2e_fail "title '$(e2e_title)' never matched '$pattern'"
        sleep 0.1
    done
}

# Screenshot of the window into the scratch folder; prints its path.
e2e_shot() {
    e2e_alive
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
    # compare's status says whether the pictures differ; the measure is what it prints.
    { compare -metric MAE "$E2E_WORK/.da.png" "$E2E_WORK/.db.png" null: 2>&1 || true; } |
        sed -E 's/^[0-9.e+-]+ \(([0-9.e+-]+)\).*/\1/' | awk '{ printf "%d\n", $1 * 255 + 0.5 }'
}

# How much the fine structure of a region differs between two pictures (0 to 1000): both are reduced to their
# detail (grey level less a blurred copy) before the mean difference is taken. The panel is translucent, so what
# it shows carries 30 % of the 3D view behind it, whose light changes with the time of day: that changes only
# the broad levels, which this measure leaves out. a b x y width height.
e2e_structure_difference() {
    local crop="$5x$6+$3+$4" i=0 f
    for f in "$1" "$2"; do
        i=$((i + 1))
        convert "$f" -crop "$crop" +repage -colorspace Gray \( +clone -blur 0x1.5 \) \
            -compose Mathematics -define compose:args='0,-1,1,0.5' -composite "$E2E_WORK/.s$i.png"
    done
    { compare -metric MAE "$E2E_WORK/.s1.png" "$E2E_WORK/.s2.png" null: 2>&1 || true; } |
        sed -E 's/^[0-9.e+-]+ \(([0-9.e+-]+)\).*/\1/' | awk '{ printf "%d\n", $1 * 1000 + 0.5 }'
}

e2e_structure_difference_from() {
    e2e_structure_difference "$1" "${@: -1}" "${@:2:4}"
}

# Standard deviation of the grey level (0 to 255) of a region: detail such as lines or text raises it.
e2e_detail() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format '%[fx:round(255*standard_deviation)]' info:
}

# Where a slider's amber thumb is: the centre, along the slider, of the lines across it that are most amber
# (red well above blue; the track, the panel and the view behind are not). file x y width height, then
# "vertical" or "horizontal"; prints a window coordinate.
e2e_thumb() {
    local file=$1 x=$2 y=$3 w=$4 h=$5 orientation=$6 scale origin
    if [[ $orientation == vertical ]]; then
        scale="1x$h!"
        origin=$y
    else
        scale="${w}x1!"
        origin=$x
    fi
    convert "$file" -crop "${w}x$h+$x+$y" +repage -scale "$scale" -depth 8 txt:- |
        awk -v vertical="$([[ $orientation == vertical ]] && echo 1 || echo 0)" -v origin="$origin" '
            /^[0-9]+,[0-9]+:/ {
                split($1, at, /[,:]/)
                gsub(/[()]/, "", $2)
                split($2, c, ",")
                i = vertical ? at[2] : at[1]
                amber[i] = c[1] - c[3]
                if (amber[i] > top) top = amber[i]
            }
            END {
                for (i in amber) if (amber[i] >= top * 0.7) { sum += i; n++ }
                printf "%d\n", origin + sum / n + 0.5
            }'
}

# Fine detail of a region (0 to 1000): the mean distance of its grey levels from a blurred copy. Thin lines raise
# it; a change of light over smooth ground hardly does.
e2e_edges() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray \( +clone -blur 0x2 \) -compose difference \
        -composite -format '%[fx:round(1000*mean)]' info:
}

e2e_edges_of() {
    e2e_edges "${@: -1}" "${@:1:4}"
}

# Pixels of a region drawn in a colour, counted: file x y width height, then "gold" or "red" as the panel's icons
# show them at the panel's opacity.
e2e_count_colour() {
    local test
    case $6 in
        gold) test='r > 0.4 && g > 0.3 && b < 0.2' ;;
        red) test='r > 0.45 && g < 0.25 && b < 0.25' ;;
    esac
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx "$test ? 1 : 0" -format "%[fx:round(mean*w*h)]" info:
}

# The flagpole, a landmark that neither the light of day and night nor the clouds change: the column of the
# region with the most white pixels. file x y width height; prints its x and that count (its length on screen),
# "0 0" when nothing white stands in the region.
e2e_pole() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -channel RGB -threshold 90% +channel -separate \
        -evaluate-sequence min -scale "$4x1!" -depth 16 txt:- |
        awk -v origin="$2" -v h="$5" '
            /^[0-9]+,[0-9]+:/ {
                split($1, at, /[,:]/)
                gsub(/[()]/, "", $2)
                split($2, c, ",")
                v = c[1] / 65535 * h
                if (v > best) { best = v; x = at[1] }
            }
            END { if (best < 20) print "0 0"; else printf "%d %d\n", origin + x, best + 0.5 }'
}

# Polls screenshots until a measure of them passes a test, at most `seconds`:
#   e2e_wait_for <label> <seconds> <op> <bound> <measure...>
# The measure is a command given the screenshot's path as its last argument and printing one integer. Leaves the
# last screenshot in E2E_LAST and reports the value reached.
e2e_wait_for() {
    local label=$1 seconds=$2 op=$3 bound=$4 value=""
    shift 4
    local deadline=$((SECONDS + seconds))
    while true; do
        E2E_SHOTS=$((E2E_SHOTS + 1))
        E2E_LAST=$(e2e_shot "poll-$E2E_SHOTS")
        value=$("$@" "$E2E_LAST")
        if [ "$value" "$op" "$bound" ]; then
            echo "ok: $label ($value $op $bound)"
            return 0
        fi
        ((SECONDS < deadline)) || e2e_fail "$label: $value is not $op $bound after $seconds s"
        sleep 0.5
    done
}

# Measures for e2e_wait_for: the difference from a reference picture over a region, or a region's detail.
e2e_difference_from() {
    e2e_difference "$1" "${@: -1}" "${@:2:4}"
}

e2e_detail_of() {
    e2e_detail "${@: -1}" "${@:1:4}"
}

# Waits for the first tick: the minimap, plain blue until then, holds the overhead snapshot, and the view looks
# through the walker's eye. The blank minimap's north mark and walker's arrow alone give it a detail of about 8,
# the island about 40; a slow build shows the blank one for a frame or two.
e2e_wait_walker_view() {
    e2e_wait_for "the minimap is no longer blank" 90 -ge 20 e2e_detail_of "${E2E_MINIMAP[@]}"
}

e2e_key() {
    xdotool windowfocus "$E2E_WID" 2>/dev/null || true
    xdotool key --delay 40 "$@"
}

# Moves the pointer off the control just used, so that no hint shows over what the next screenshot measures.
e2e_pointer_aside() {
    xdotool mousemove --window "$E2E_WID" "${E2E_AT_ASIDE[@]}"
}

e2e_click() {
    xdotool mousemove --window "$E2E_WID" "$1" "$2" sleep 0.05 click 1
    e2e_pointer_aside
}

# A left-button drag in steps: x1 y1 x2 y2.
e2e_drag() {
    local steps=8 i
    xdotool mousemove --window "$E2E_WID" "$1" "$2" sleep 0.05 mousedown 1
    for i in $(seq 1 $steps); do
        xdotool mousemove --window "$E2E_WID" $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps)) sleep 0.03
    done
    xdotool mouseup 1
    e2e_pointer_aside
}

e2e_wheel_up() {
    xdotool mousemove --window "$E2E_WID" "$1" "$2" click --repeat "${3:-1}" --delay 40 4
    e2e_pointer_aside
}

# Resizes the window to w x h, waits until the X server has done it and puts the controls' places there. The
# program draws the new layout at its next frame.
e2e_resize() {
    xdotool windowsize "$E2E_WID" "$1" "$2"
    local deadline=$((SECONDS + 30))
    until [[ $(xdotool getwindowgeometry "$E2E_WID" | sed -n 's/^ *Geometry: //p') == "$1x$2" ]]; do
        ((SECONDS < deadline)) || e2e_fail "the window never became $1 x $2"
        sleep 0.2
    done
    e2e_places "$1" "$2"
}

# Asks the window to close as its close button would; leaves the program's exit status in E2E_STATUS. A program
# still running 30 s later has hung.
e2e_close() {
    e2e_alive
    "$E2E_CLOSE_TOOL" "$E2E_WID" || e2e_fail "the close request could not be sent"
    local i
    for i in $(seq 1 300); do
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$E2E_PID" 2>/dev/null && e2e_fail "the program still runs 30 s after its window was closed"
    E2E_STATUS=0
    wait "$E2E_PID" || E2E_STATUS=$?
    E2E_PID=""
}

# Closes the window and checks the program ended as it should: status 0 and nothing on standard error.
e2e_close_cleanly() {
    e2e_close
    e2e_check "exit status" "$E2E_STATUS" -eq 0
    [[ ! -s "$E2E_WORK/stderr.txt" ]] || e2e_fail "the program wrote errors: $(cat "$E2E_WORK/stderr.txt")"
    echo "ok: nothing on standard error"
}

# How far apart two numbers are.
e2e_distance() {
    echo $(($1 > $2 ? $1 - $2 : $2 - $1))
}

# Asserts a number comparison: e2e_check <label> <value> <op> <bound>, op one of -lt -le -gt -ge -eq -ne.
e2e_check() {
    local label=$1 value=$2 op=$3 bound=$4
    [ "$value" "$op" "$bound" ] || e2e_fail "$label: $value is not $op $bound"
    echo "ok: $label ($value $op $bound)"
}
