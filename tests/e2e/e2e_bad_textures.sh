# Every image of ./textures in turn cut to half its length, empty, a directory, a FIFO (which no one writes, so
# opening it to read would wait for good) or random bytes: the program names
# that file, the first bad one in table order, and exits with status 1, without a crash, a hang or a window (it
# runs here with no display at all, so reaching the window would fail differently).
set -euo pipefail
bin=$(realpath "$1")
repo=$(pwd)
work=$(mktemp -d /tmp/tidewick-bad-textures.XXXXXX)
trap 'rm -rf "$work"' EXIT

files=(plan.png oceans.jpg mer.jpg batiment.jpg coteBatiment.png phare.png cielnuit.png cloud1.png cloud2.png
       cloud3.png kestrane.png heightmap.jpg)

# A folder of links to the good images, with the one named replaced by a spoilt one.
spoil() {
    local kind=$1 name=$2 f
    rm -rf "$work/textures"
    mkdir "$work/textures"
    for f in "${files[@]}"; do
        ln -s "$repo/textures/$f" "$work/textures/$f"
    done
    local path="$work/textures/$name" good="$repo/textures/$name"
    rm "$path"
    case $kind in
        truncated) head -c $(($(stat -c %s "$good") / 2)) "$good" >"$path" ;;
        empty) : >"$path" ;;
        directory) mkdir "$path" ;;
        fifo) mkfifo "$path" ;;
        random) head -c 4096 /dev/urandom >"$path" ;;
    esac
}

runs=0
failures=0
for kind in truncated empty directory fifo random; do
    for bad in "${files[@]}"; do
        spoil "$kind" "$bad"
        status=0
        (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 60 "$bin" \
            >"$work/stdout.txt" 2>"$work/stderr.txt") || status=$?
        runs=$((runs + 1))
        expected="EBitmapLoadingFailed: Loading bitmap failed (./textures/$bad)."
        if ((status != 1)) || [[ "$(cat "$work/stderr.txt")" != "$expected" ]] || [[ -s "$work/stdout.txt" ]]; then
            case $status in
                124) why="hung (killed after 60 s)" ;;
                1) why="status 1" ;;
                *) why="status $status$( ((status > 128)) && echo ", signal $((status - 128))")" ;;
            esac
            echo "FAIL: $bad $kind: $why, stderr: $(cat "$work/stderr.txt"), stdout: $(cat "$work/stdout.txt")"
            failures=$((failures + 1))
        fi
    done
done
echo "$((runs - failures)) of $runs passed"
((runs == 60 && failures == 0))
