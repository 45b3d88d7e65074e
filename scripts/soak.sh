#!/usr/bin/env bash
# A soak run: the real program under its own X server, driven for a while by random but seeded input (keys, drags,
# clicks on every control, slider moves, the wheel, window resizes), with its resident memory sampled all along.
# It passes when the program never dies, keeps drawing, writes nothing on standard error, closes with status 0,
# and its memory stops growing once all clouds exist: the measured span fails when the highest sample of each of its
# last two thirds exceeds that of the third before by --max-growth megabytes or more. A leak grows all along; the
# one-off steps of code compiled the first time a draw state or set of lights shows up (llvmpipe's, 5 to 15 MB
# each) come once, whichever third the random input first brings them in.
#
# usage: scripts/soak.sh [--duration SECONDS] [--seed N] [--clouds N] [--max-growth MB] [path/to/sorvane4]
#   --duration    length of the measured span, after the clouds are complete (default 300)
#   --seed        seed of the input sequence (default 1); the same seed gives the same sequence
#   --clouds      cloud count pushed with the slider first; later cloud-slider moves stay at or below it
#                 (default 250, the slider's end; 30 keeps the start value)
#   --max-growth  growth in MB that fails when sustained over the last two thirds (default 4)
set -euo pipefail

duration=300
seed=1
clouds=250
max_growth=4
bin=build/sorvane4
while (($# > 0)); do
    case $1 in
        --duration) duration=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --clouds) clouds=$2; shift 2 ;;
        --max-growth) max_growth=$2; shift 2 ;;
        -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) bin=$1; shift ;;
    esac
done
bin=$(realpath "$bin")
((clouds >= 30 && clouds <= 250)) || { echo "--clouds must lie between 30 and 250" >&2; exit 2; }

# The harness takes the repo root as the working directory, as CTest gives it.
cd "$(dirname "$0")/.."
source tests/e2e/lib/e2e.bash "$bin"

RANDOM=$seed
pick() { echo $((RANDOM % $1)); }
between() { echo $(($1 + RANDOM % ($2 - $1 + 1))); }

width=800
height=480
declare -A done_count=()
count() { done_count[$1]=$((${done_count[$1]:-0} + 1)); }

rss_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_PID/status"
}

# Memory samples of the whole run, "epoch-seconds kB", taken every second in the background.
samples="$E2E_WORK/rss.txt"
sample_memory() {
    while kill -0 "$E2E_PID" 2>/dev/null; do
        echo "$EPOCHSECONDS $(rss_kb 2>/dev/null || echo 0)" >>"$samples"
        sleep 1
    done
}

# ---- Actions, each at the controls' places in the window's current size ----

thumb_drag_x() { # slider track x0 y0 width; new value's fraction in thousandths
    local x=$1 y=$2 w=$3 permille=$4
    e2e_drag $((x + 6 + (w - 12) * $(between 0 1000) / 1000)) $((y + 6)) $((x + 6 + (w - 12) * permille / 1000)) $((y + 6))
}

act_key() {
    local keys=(Up Up Up Down Down Left Left Right Right Escape a space Tab Return F1)
    local n k list=()
    n=$(between 1 6)
    for ((k = 0; k < n; k++)); do list+=("${keys[$(pick ${#keys[@]})]}"); done
    e2e_key "${list[@]}"
    count keys
}

act_view_drag() {
    local top=20 bottom=$((height - 160))
    ((bottom > top + 10)) || bottom=$((top + 10))
    e2e_drag "$(between 0 $((width - 1)))" "$(between $top $bottom)" "$(between 0 $((width - 1)))" "$(between $top $bottom)"
    count view-drags
}

act_view_click() {
    local button=$((1 + $(pick 3)))
    xdotool mousemove --window "$E2E_WID" "$(between 0 $((width - 1)))" "$(between 20 $((height / 2)))" click "$button"
    count view-clicks
}

act_wheel() {
    local button=$((4 + $(pick 2)))
    xdotool mousemove --window "$E2E_WID" "$(between 0 $((width - 1)))" "$(between 20 $((height / 2)))" \
        click --repeat "$(between 1 3)" --delay 40 "$button"
    e2e_pointer_aside
    count wheel
}

act_control() {
    case $(pick 9) in
        0) e2e_click "${E2E_AT_TORCH[@]}"; count torch ;;
        1) e2e_click "${E2E_AT_CAMERA[@]}"; count camera ;;
        2) e2e_click "${E2E_AT_CHECK_BOX[@]}"; count check-box ;;
        3) # the cloud slider, at most the cloud count of the run
            local at=$((E2E_AT_CLOUD_TRACK[0] + 6 + 69 * $(between 0 "$clouds") / 250))
            e2e_click "$at" $((E2E_AT_CLOUD_TRACK[1] + 6)); count cloud-slider ;;
        4) e2e_click $((E2E_AT_ZOOM_TRACK[0] + 7)) $((E2E_AT_ZOOM_TRACK[1] + $(pick 125))); count zoom-slider ;;
        5) e2e_click $((E2E_AT_SPEED_TRACK[0] + 8)) $((E2E_AT_SPEED_TRACK[1] + $(pick 131))); count speed-slider ;;
        6) e2e_click "$(between 125 320)" $((height - $(between 20 135))); count minimap ;;
        7) e2e_click "$(between 55 110)" $((height - 77)); count clock ;;
        8) e2e_click $(((width + 69) / 2)) $((height - 77)); count title ;;
    esac
}

act_slider_drag() {
    case $(pick 3) in
        0) thumb_drag_x "${E2E_AT_CLOUD_TRACK[@]:0:3}" $((1000 * $(between 0 "$clouds") / 250)) ;;
        1) e2e_drag $((E2E_AT_ZOOM_TRACK[0] + 7)) $((E2E_AT_ZOOM_TRACK[1] + $(pick 125))) \
               $((E2E_AT_ZOOM_TRACK[0] + 7)) $((E2E_AT_ZOOM_TRACK[1] + $(pick 125))) ;;
        2) e2e_drag $((E2E_AT_SPEED_TRACK[0] + 8)) $((E2E_AT_SPEED_TRACK[1] + $(pick 131))) \
               $((E2E_AT_SPEED_TRACK[0] + 8)) $((E2E_AT_SPEED_TRACK[1] + $(pick 131))) ;;
    esac
    count slider-drags
}

sizes=("800 480" "1000 600" "640 400" "320 240" "1200 800" "900 520")
largest="1200 800"

resize_to() {
    read -r width height <<<"$1"
    e2e_resize "$width" "$height"
}

act_resize() {
    resize_to "${sizes[$(pick ${#sizes[@]})]}"
    count resizes
}

act_random() {
    case $(pick 20) in
        0 | 1 | 2 | 3 | 4) act_key ;;
        5 | 6 | 7) act_view_drag ;;
        8 | 9) act_view_click ;;
        10 | 11) act_wheel ;;
        12 | 13 | 14 | 15) act_control ;;
        16 | 17) act_slider_drag ;;
        18) act_resize ;;
        19) sleep 2; count pauses ;;
    esac
}

# The program still draws: its clock changes within a minute.
check_draws() {
    local before
    before=$(e2e_shot draws-before)
    e2e_wait_for "the program still draws (clock changes by)" 60 -ge 2 \
        e2e_difference_from "$before" "${E2E_CLOCK[@]}" >/dev/null
    rm -f "$E2E_WORK"/poll-*.png "$before"
}

# The memory a program needs depends on its window's size and on what it last did. So that the thirds of the span
# compare alike, each ends the same way: the largest window, a screenshot, a few seconds of frames.
settle() {
    resize_to "$largest"
    e2e_click "${E2E_AT_CAMERA[@]}"
    sleep 5
    check_draws
}

# ---- The run ----

echo "soak: seed $seed, $duration s measured after $clouds clouds, growth allowed under $max_growth MB"
launched=$SECONDS
e2e_launch
sample_memory &
sampler=$!
e2e_wait_walker_view >/dev/null
started=$SECONDS

# Warm-up: the cloud slider to the run's count, then every window size once, the overlay and the torch on and
# off, the first night, and enough frames for every cloud, one per frame. The heading stays as it started, so the
# sea stays in view and its clouds keep coming. Each state is held until frames have been drawn in it, however
# slowly the machine draws them: the overlay's first frame alone builds some 40 MB of lines, which must not fall
# in the measured span.
if ((clouds > 30)); then
    thumb_drag_x "${E2E_AT_CLOUD_TRACK[@]:0:3}" $((1000 * clouds / 250))
fi
for size in "${sizes[@]}"; do
    resize_to "$size"
    e2e_click "${E2E_AT_CHECK_BOX[@]}"
    e2e_click "${E2E_AT_TORCH[@]}"
    e2e_wait_frames 2
done
# Then the first night, with the torch switched on and off in it. The renderer builds its shading for a set of
# lights the first time that set shows (the town lights; the town lights and the torch): a one-off step of memory
# that belongs before the measured span. Night falls 67 s after the start (the sun turns once in 240 s and night
# begins at 100 degrees).
until ((SECONDS - launched >= 72)); do
    sleep 1
    e2e_alive
done
for _ in 1 2; do
    e2e_click "${E2E_AT_TORCH[@]}"
    e2e_wait_frames 2
done
e2e_wait_frames $(((clouds - 30) * 3 / 2 + 30))
settle
warm=$((SECONDS - started))
rss_warm=$(rss_kb)
echo "soak: about $E2E_FRAMES frames in the $warm s warm-up for $clouds clouds; resident memory $((rss_warm / 1024)) MB"

# The measured span in three thirds of random input, with a check every 30 s that the program still draws.
actions=0
marks=("$EPOCHSECONDS")
for third in 1 2 3; do
    next_check=$((SECONDS + 30))
    end=$((SECONDS + duration / 3))
    while ((SECONDS < end)); do
        e2e_alive
        act_random
        actions=$((actions + 1))
        sleep "0.$(between 1 9)"
        if ((SECONDS >= next_check)); then
            check_draws
            next_check=$((SECONDS + 30))
        fi
    done
    settle
    marks+=("$EPOCHSECONDS")
done
fps_end=$(e2e_fps)

e2e_close_cleanly
wait "$sampler" 2>/dev/null || true

# ---- The figures ----

echo "soak: $actions actions:$(for k in "${!done_count[@]}"; do printf ' %s %s,' "$k" "${done_count[$k]}"; done | sed 's/,$//')"
echo "soak: $(ls "$E2E_WORK/captures" 2>/dev/null | wc -l) screenshots saved; last title's frame rate $fps_end"
report=$(awk -v m0="${marks[0]}" -v m1="${marks[1]}" -v m2="${marks[2]}" -v m3="${marks[3]}" '
    $2 > 0 && $1 >= m0 && $1 <= m3 {
        third = $1 < m1 ? 0 : $1 < m2 ? 1 : 2
        if ($2 > max[third]) max[third] = $2
        if (!(third in min) || $2 < min[third]) min[third] = $2
        n[third]++
    }
    END {
        for (t = 0; t < 3; t++)
            printf "soak: memory in third %d of the span: %d samples, %.1f to %.1f MB\n", t + 1, n[t], min[t] / 1024, max[t] / 1024
        printf "highest %d %d %d\n", max[0], max[1], max[2]
    }' "$samples")
grep -v '^highest' <<<"$report"
read -r _ first_max middle_max last_max <<<"$(grep '^highest' <<<"$report")"
to_middle=$((middle_max - first_max))
to_last=$((last_max - middle_max))
growth=$((to_middle < to_last ? to_middle : to_last))
echo "soak: resident memory before the span $((rss_warm / 1024)) MB; highest of the thirds $((first_max / 1024)), $((middle_max / 1024)) and $((last_max / 1024)) MB: growth $((to_middle / 1024)) then $((to_last / 1024)) MB, sustained $((growth / 1024)) MB ($growth kB)"
cp "$samples" "$E2E_BUILD/soak-rss.txt" 2>/dev/null || true
if [[ $(ldd "$bin") =~ lib[at]san ]]; then
    # Under a sanitizer, resident memory also holds its quarantine of freed blocks and its shadow memory, which grow
    # whatever the program does; AddressSanitizer's leak check at exit judges leaks instead.
    echo "soak: memory growth not judged: $(basename "$bin") is built with a sanitizer"
else
    e2e_check "memory growth sustained over the last two thirds, kB" "$growth" -lt $((max_growth * 1024))
fi
