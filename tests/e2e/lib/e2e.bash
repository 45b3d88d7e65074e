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

# The 3D view above the panel, below the collision message, at the window's design size 800 x 480 (x y width
# height).
E2E_VIEW=(0 20 800 305)

# The places of the controls come from the program itself: e2e_launch starts it with TIDEWICK_TRACE_LAYOUT set,
# so that after every layout that moved a control it writes one line "layout <name> x y width height" per named
# control on standard error, the form's own line first.
E2E_FORM=fPrincipale
E2E_LAYOUT=""

# The controls whose places the tests use.
E2E_CONTROLS="imgLumiere CaptureImageBTN cbGrille tbVitesse tbZoomCarte tbNuages viewportCarte lblTitre lblHeure"

# The last layout traced, as "<name> x y width height" lines, if it is that of a window of w x h and places every
# control of E2E_CONTROLS; fails otherwise.
e2e_layout() {
    awk -v form="$E2E_FORM" -v size="$1 $2" -v needed="$E2E_CONTROLS" '
        $1 != "layout" || NF != 6 { next }
        $2 == form { split("", place); at = $5 " " $6 }
        { place[$2] = $3 " " $4 " " $5 " " $6 }
        END {
            if (at != size) exit 1
            n = split(needed, names, " ")
            for (i = 1; i <= n; i++) if (!(names[i] in place)) exit 1
            for (name in place) print name, place[name]
        }' "$E2E_WORK/stderr.txt"
}

# The program's standard error without the layout trace.
e2e_errors() {
    grep -v -E '^layout [^ ]+( -?[0-9.e+-]+){4}$' "$E2E_WORK/stderr.txt" || true
}

# Waits until the program has laid its controls out in a window of w x h and sets the E2E_AT_* variables from
# that layout (points are x y, tracks x y width height; the trace's halves are rounded up):
# - the torch and the camera: the middle of their icons; the check box: the middle of its box, 18 pixels at its
#   left end;
# - the sliders' tracks: the band along each slider, centred across it, in which its thumb's colour is read (16
#   pixels thick for the speed, 14 for the zoom, 12 for the clouds);
# - E2E_MINIMAP, the minimap's picture, left of its zoom slider; E2E_CLOCK, the clock's text, a band 25 pixels
#   high across the middle of its label;
# - E2E_AT_ASIDE, a place that has no hint and takes no input: over the title's upper part or, in a window too
#   narrow for the title, the middle of the minimap's picture.
e2e_places() {
    local w=$1 h=$2 deadline=$((SECONDS + 60))
    until E2E_LAYOUT=$(e2e_layout "$w" "$h"); do
        e2e_alive
        ((SECONDS < deadline)) || e2e_fail "no layout of a $w x $h window traced after 60 s"
        sleep 0.05
    done
    read -r -a E2E_AT_TORCH <<<"$(e2e_place imgLumiere 'round(x + w / 2), round(y + h / 2)')"
    read -r -a E2E_AT_CAMERA <<<"$(e2e_place CaptureImageBTN 'round(x + w / 2), round(y + h / 2)')"
    read -r -a E2E_AT_CHECK_BOX <<<"$(e2e_place cbGrille 'round(x) + 9, round(y) + 9')"
    read -r -a E2E_AT_SPEED_TRACK <<<"$(e2e_place tbVitesse 'int(x + (w - 16) / 2), round(y), 16, round(h)')"
    read -r -a E2E_AT_ZOOM_TRACK <<<"$(e2e_place tbZoomCarte 'int(x + (w - 14) / 2), round(y), 14, round(h)')"
    read -r -a E2E_AT_CLOUD_TRACK <<<"$(e2e_place tbNuages 'round(x), int(y + (h - 12) / 2), round(w), 12')"
    local zoom_x
    zoom_x=$(e2e_place tbZoomCarte 'round(x)')
    read -r -a E2E_MINIMAP <<<"$(e2e_place viewportCarte \
        "round(x) + 3, round(y) + 3, $zoom_x - round(x) - 6, round(h) - 6")"
    read -r -a E2E_CLOCK <<<"$(e2e_place lblHeure 'round(x), int(y + (h - 25) / 2), round(w), 25')"
    read -r -a E2E_AT_ASIDE <<<"$(e2e_place lblTitre '(w >= 1 ? int(x + w / 2) : -1), round(y) + 30')"
    if ((E2E_AT_ASIDE[0] < 0)); then
        E2E_AT_ASIDE=($((E2E_MINIMAP[0] + E2E_MINIMAP[2] / 2)) $((E2E_MINIMAP[1] + E2E_MINIMAP[3] / 2)))
    fi
    local place
    for place in "${E2E_AT_TORCH[*]}" "${E2E_AT_CAMERA[*]}" "${E2E_AT_CHECK_BOX[*]}" "${E2E_AT_ASIDE[*]}" \
        "${E2E_AT_SPEED_TRACK[*]}" "${E2E_AT_ZOOM_TRACK[*]}" "${E2E_AT_CLOUD_TRACK[*]}" "${E2E_MINIMAP[*]}" \
        "${E2E_CLOCK[*]}"; do
        [[ $place =~ ^-?[0-9]+\ -?[0-9]+(\ -?[0-9]+\ -?[0-9]+)?$ ]] ||
            e2e_fail "a place read from the layout is '$place'"
    done
}

# Integers computed from one control's place in the layout e2e_places read: name 'awk expressions of x, y, w
# and h'.
e2e_place() {
    awk -v name="$1" '
        function round(v) { return int(v + 0.5) }
        $1 == name { x = $2; y = $3; w = $4; h = $5; print '"$2"' }' <<<"$E2E_LAYOUT"
}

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
        e2e_fail "the program ended with status $status: $(e2e_errors)"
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
    (cd "$1" && LIBGL_ALWAYS_SOFTWARE=1 TIDEWICK_TRACE_LAYOUT=1 exec "$E2E_BIN" >"$E2E_WORK/stdout.txt" \
        2>"$E2E_WORK/stderr.txt") &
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
    e2e_places 800 480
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

# Screenshot of the window into the scratch folder; prints its path. The fastest compression: at the default
# level, writing the picture took three times the CPU, which the polls below take from the program.
e2e_shot() {
    e2e_alive
    import -window "$E2E_WID" -define png:compression-level=1 "$E2E_WORK/$1.png"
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
        sleep 0.2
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

# Resizes the window to w x h, waits until the X server has done it and the program has laid its controls out at
# that size, and takes their new places.
e2e_resize() {
    xdotool windowsize "$E2E_WID" "$1" "$2"
    local deadline=$((SECONDS + 30))
    until [[ $(xdotool getwindowgeometry "$E2E_WID" | sed -n 's/^ *Geometry: //p') == "$1x$2" ]]; do
        ((SECONDS < deadline)) || e2e_fail "the window never became $1 x $2"
        sleep 0.05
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
    [[ -z "$(e2e_errors)" ]] || e2e_fail "the program wrote errors: $(e2e_errors)"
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
