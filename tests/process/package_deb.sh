# The Debian package as `make package` makes it: tidewick_<version>_amd64.deb holds the program, its images, its
# menu entry and its icons under /usr and nothing else; it depends on the package of every shared library the
# program links, on the GL library and its drivers, which are only opened at run time, and on the package of the
# font the panel reads; the program it carries runs.
set -euo pipefail
bin=$(realpath "$1")
repo=$(pwd)
build=$(dirname "$bin")
work=$(mktemp -d /tmp/tidewick-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

version=$("$bin" --version | sed -n 's/^Tidewick //p')
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.txt" 2>&1) ||
    fail "cpack: $(cat "$work/cpack.txt")"
deb="$work/out/tidewick_${version}_amd64.deb"
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"
echo "ok: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == tidewick && $(field Version) == "$version" && $(field Architecture) == amd64 ]] ||
    fail "control: $(dpkg-deb -f "$deb")"

# Its files, exactly.
expected=("./usr/bin/sorvane4" "./usr/share/applications/tidewick.desktop")
for f in "$repo"/textures/*; do expected+=("./usr/share/tidewick/textures/$(basename "$f")"); done
for size in 16 32 48 64 128 256; do expected+=("./usr/share/icons/hicolor/${size}x$size/apps/tidewick.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(dpkg-deb -c "$deb" | awk '/^-/ { print $6 }' | sort) ||
    fail "the package's files differ from the expected ones (< expected, > packaged)"
echo "ok: ${#expected[@]} files"

# Its dependencies: a package name in Depends, alone or with a version.
depends=$(field Depends)
echo "Depends: $depends"
depends_on() { tr ',|' '\n\n' <<<"$depends" | sed -E 's/^ *([^ (]+).*/\1/' | grep -qxF "$1"; }
owner() { { dpkg -S "$1" 2>/dev/null || true; } | head -n 1 | cut -d: -f1; }
for library in $(readelf -d "$bin" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    path=$(ldd "$bin" | awk -v l="$library" '$1 == l { print $3 }')
    package=$(owner "$(realpath "$path")")
    [[ -n $package ]] || package=$(owner "$path")
    depends_on "$package" || fail "$library comes from $package, which Depends does not list"
done
for package in libgl1 libgl1-mesa-dri "$(owner /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)"; do
    depends_on "$package" || fail "Depends does not list $package"
done
echo "ok: every linked library's package, the GL driver and the font are dependencies"

# The program it carries is stripped and runs.
dpkg-deb -x "$deb" "$work/tree"
[[ $("$work/tree/usr/bin/sorvane4" --version) == "Tidewick $version" ]] || fail "the packaged program does not run"
if readelf -S "$work/tree/usr/bin/sorvane4" | grep -q '\.debug_info'; then
    fail "the packaged program keeps its debug information"
fi
echo "ok: the packaged program runs"
