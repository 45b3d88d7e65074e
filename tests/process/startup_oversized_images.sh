# Start-up with an image whose cost has no sane bound: a small PNG declaring 16000 x 16000 pixels (a gigabyte
# once decoded) as a texture or as the heightmap, and a 100 GB sparse file that starts like a PNG. Each is refused
# before it is decoded or read, with the file and the reason on standard error, and the process exits with status
# 1 (it runs with no display, so reaching the window would fail differently). The address space is limited to
# 1.5 GB, where a normal start fits, so decoding first and refusing after would end in an unnamed
# std::bad_alloc; AddressSanitizer's reserved shadow memory does not fit such a limit, so its builds run without.
set -euo pipefail
bin=$(realpath "$1")
repo=$(pwd)
work=$(mktemp -d /tmp/tidewick-oversized.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A valid one-bit grey PNG of 16000 x 16000 pixels, all black: 30 kB of compressed zeros.
python3 - "$work/huge.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
side = 16000
row = b"\0" * (1 + side // 8)
packer = zlib.compressobj(9)
idat = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
with open(sys.argv[1], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0))
            + chunk(b"IDAT", idat) + chunk(b"IEND", b""))
PY
printf '\x89PNG\r\n\x1a\n' >"$work/sparse.png"
truncate -s 100G "$work/sparse.png"

# Read whole before it is searched: under pipefail, grep -q stopping at the first match could leave ldd to die of
# SIGPIPE and the pipeline to fail, which set the limit on an AddressSanitizer build now and then.
limit=""
libraries=$(LD_PRELOAD= ldd "$bin")
[[ $libraries == *libasan* ]] || limit="ulimit -v 1500000;"

pixels="16000 x 16000 pixels, more than the 67108864 an image may have."
# Each case: the file replaced, the spoilt file put in its place, then the reason the error must give.
cases=(
    "plan.png|huge.png|$pixels"
    "heightmap.jpg|huge.png|$pixels"
    "cloud1.png|sparse.png|107374182400 bytes, more than the 536870912 an image file may have."
)
failures=0
for c in "${cases[@]}"; do
    IFS='|' read -r name spoilt reason <<<"$c"
    rm -rf "$work/run"
    mkdir -p "$work/run/textures"
    for f in "$repo"/textures/*; do
        ln -s "$f" "$work/run/textures/"
    done
    ln -sf "$work/$spoilt" "$work/run/textures/$name"
    status=0
    (cd "$work/run" && eval "$limit" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 60 "$bin" \
        >"$work/stdout.txt" 2>"$work/stderr.txt") || status=$?
    expected="EBitmapLoadingFailed: Loading bitmap failed (./textures/$name): $reason"
    if ((status != 1)) || [[ "$(cat "$work/stderr.txt")" != "$expected" ]] || [[ -s "$work/stdout.txt" ]]; then
        echo "FAIL: $name as $spoilt: status $status, stderr: $(cat "$work/stderr.txt"), stdout: $(cat "$work/stdout.txt")"
        failures=$((failures + 1))
    fi
done
echo "$((${#cases[@]} - failures)) passed, $failures failed"
((failures == 0))
