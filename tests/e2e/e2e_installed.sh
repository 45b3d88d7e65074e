# The program as installed: `cmake --install` into a scratch root lays out the program, its images, its menu entry
# (valid for the desktop) and its icons. Started from an empty folder, the installed program reads the installed
# images, opens its window titled "Sorvane 4" with its icon, draws frames and ends with status 0 when closed. A
# ./textures folder in the working directory wins over the installed images; a prefix moved as a whole still finds
# its own; --help, --version and a wrong argument answer with their statuses.
source "$(dirname "$0")/lib/e2e.bash" "$1"

root="$E2E_WORK/root"
DESTDIR="$root" cmake --install "$E2E_BUILD" --prefix /usr >"$E2E_WORK/install.txt" ||
    e2e_fail "cmake --install failed: $(cat "$E2E_WORK/install.txt")"
prefix="$root/usr"
bin="$prefix/bin/sorvane4"

# The layout, file by file.
textures=(plan.png oceans.jpg mer.jpg batiment.jpg coteBatiment.png phare.png cielnuit.png cloud1.png cloud2.png
          cloud3.png kestrane.png heightmap.jpg)
[[ -x $bin ]] || e2e_fail "no program at bin/sorvane4"
for f in "${textures[@]}"; do
    cmp -s "$prefix/share/tidewick/textures/$f" "$E2E_REPO/textures/$f" || e2e_fail "share/tidewick/textures/$f"
done
icons=0
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/tidewick.png"
    [[ $(identify -format '%wx%h' "$icon" 2>/dev/null) == "${size}x$size" ]] || e2e_fail "no ${size}-pixel icon"
    icons=$((icons + 1))
done
echo "ok: bin/sorvane4, ${#textures[@]} images, $icons icons"

# The menu entry validates and points at what was installed: the program by name on the PATH, the icon by theme name.
entry="$prefix/share/applications/tidewick.desktop"
validation=$(desktop-file-validate "$entry" 2>&1) || e2e_fail "desktop-file-validate: $validation"
[[ -z $validation ]] || e2e_fail "desktop-file-validate warns: $validation"
[[ $(sed -n 's/^Exec=//p' "$entry") == "$(basename "$bin")" ]] || e2e_fail "Exec= does not run the installed program"
[[ -f "$prefix/share/icons/hicolor/48x48/apps/$(sed -n 's/^Icon=//p' "$entry").png" ]] ||
    e2e_fail "Icon= names no installed icon"
echo "ok: the menu entry validates"

# The command line, with no display at all: nothing here may need a window.
run_bare() { (cd "$E2E_WORK/$1" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 60 "${@:2}" \
    >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt"); }
mkdir "$E2E_WORK/empty"
status=0; run_bare empty "$bin" --help || status=$?
e2e_check "--help status" $status -eq 0
grep -qF "$prefix/share/tidewick/textures" "$E2E_WORK/out.txt" || e2e_fail "--help names no installed images"
grep -qF "./captures" "$E2E_WORK/out.txt" || e2e_fail "--help says nothing of screenshots"
status=0; run_bare empty "$bin" --version || status=$?
e2e_check "--version status" $status -eq 0
version=$(cat "$E2E_WORK/out.txt")
[[ $version =~ ^Tidewick\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || e2e_fail "--version: $version"
status=0; run_bare empty "$bin" --fullscreen || status=$?
e2e_check "unknown argument status" $status -eq 2
[[ $(wc -l <"$E2E_WORK/err.txt") -eq 1 && ! -s "$E2E_WORK/out.txt" ]] || e2e_fail "not one usage line"
grep -q 'usage: sorvane4' "$E2E_WORK/err.txt" || e2e_fail "no usage: $(cat "$E2E_WORK/err.txt")"

# A ./textures folder here wins: its broken first image stops the program, named as it always was.
mkdir -p "$E2E_WORK/own/textures"
for f in "${textures[@]}"; do ln -s "$E2E_REPO/textures/$f" "$E2E_WORK/own/textures/$f"; done
rm "$E2E_WORK/own/textures/plan.png"
echo "not a picture" >"$E2E_WORK/own/textures/plan.png"
status=0; run_bare own "$bin" || status=$?
e2e_check "status with a broken ./textures/plan.png" $status -eq 1
expected="EBitmapLoadingFailed: Loading bitmap failed (./textures/plan.png)."
[[ $(cat "$E2E_WORK/err.txt") == "$expected" ]] || e2e_fail "the error reads: $(cat "$E2E_WORK/err.txt")"
echo "ok: ./textures wins over the installed images"

# From the empty folder, the installed images: the window with its title, its icon and its frames.
E2E_BIN=$bin
e2e_start_display
e2e_start_in "$E2E_WORK/empty"
[[ $E2E_FIRST_TITLE == "Sorvane 4" ]] || e2e_fail "the first title is '$E2E_FIRST_TITLE', not 'Sorvane 4'"
echo "ok: first title '$E2E_FIRST_TITLE'"
# The search finds the window as soon as it exists, before it is shown with its icon.
window_icon() { xprop -id "$E2E_WID" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | head -n 1; }
deadline=$((SECONDS + 30))
until [[ $(window_icon) == 64x64 ]]; do
    ((SECONDS < deadline)) || e2e_fail "the window's icon is '$(window_icon)', not 64x64"
    sleep 0.1
done
icon=$(window_icon)
[[ $(xprop -id "$E2E_WID" WM_CLASS) == *'"sorvane4"'* ]] || e2e_fail "the window's class is not the entry's"
echo "ok: the window's icon is $icon"
e2e_wait_title '^Tidewick \[FPS : [1-9][0-9]*\]$' 60
echo "ok: title '$(e2e_title)'"
e2e_close_cleanly
[[ -z $(ls -A "$E2E_WORK/empty") ]] || e2e_fail "the program left files in its working directory"

# The prefix moved elsewhere as a whole reads its own images: a broken one there is the one named.
mv "$prefix" "$root/moved"
moved_images="$root/moved/share/tidewick/textures"
echo "not a picture" >"$moved_images/plan.png"
status=0; run_bare empty "$root/moved/bin/sorvane4" || status=$?
e2e_check "status with a broken installed plan.png" $status -eq 1
expected="EBitmapLoadingFailed: Loading bitmap failed ($moved_images/plan.png)."
[[ $(cat "$E2E_WORK/err.txt") == "$expected" ]] || e2e_fail "the error reads: $(cat "$E2E_WORK/err.txt")"
echo "ok: a moved prefix reads its own images"
