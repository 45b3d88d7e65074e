# scripts/ctest-sanitized.sh runs once more only the tests that failed solely because LeakSanitizer's tracer
# crashed at exit; a test's own failure, a leak, or a second crash still fails the run. Each case is a small ctest
# project of shell tests that print what a sanitized test would.
set -euo pipefail
runner=$(realpath "$(dirname "$0")/../../scripts/ctest-sanitized.sh")
work=$(mktemp -d /tmp/tidewick-sanitized.XXXXXX)
trap 'rm -rf "$work"' EXIT

passes='echo "[  PASSED  ] 1 test."'
crash='echo "Tracer caught signal 11: addr=0x1238"; echo "==1==LeakSanitizer has encountered a fatal error."; exit 1'
# Crashes on its first run only: the marker file remembers that it ran.
crash_once="if [ -e ran ]; then $passes; exit 0; fi; touch ran; $passes; $crash"

# run_case <name> <expected status> <expected reruns> <test command>...
run_case() {
    local name=$1 expected=$2 reruns=$3
    shift 3
    local dir="$work/$name"
    mkdir -p "$dir"
    {
        echo 'cmake_minimum_required(VERSION 3.20)'
        echo 'project(sanitized NONE)'
        echo 'enable_testing()'
        echo "add_test(NAME passing COMMAND sh -c [[$passes]])"
        local i=0
        for command in "$@"; do
            echo "add_test(NAME case$i COMMAND sh -c [[$command]] WORKING_DIRECTORY \"$dir\")"
            i=$((i + 1))
        done
    } >"$dir/CMakeLists.txt"
    cmake -S "$dir" -B "$dir/build" >/dev/null
    local status=0
    "$runner" "$dir/build" -j 2 >"$dir/out.txt" 2>&1 || status=$?
    local ran_again
    ran_again=$(grep -c "running them once more" "$dir/out.txt" || true)
    if (((status == 0) != (expected == 0))) || ((ran_again != reruns)); then
        echo "FAIL: $name: status $status (expected $expected), ran again $ran_again times (expected $reruns)"
        cat "$dir/out.txt"
        exit 1
    fi
    echo "ok: $name"
}

run_case all_pass 0 0 "$passes"
run_case tracer_crash_once 0 1 "$crash_once"
run_case tracer_crash_twice 1 1 "$crash"
run_case failed_test_then_crash 1 0 "echo '[  FAILED  ] Suite.Case'; $crash"
run_case leak_reported 1 0 "echo 'ERROR: LeakSanitizer: detected memory leaks'; exit 1"
run_case crash_beside_a_real_failure 1 0 "$crash_once" "echo '[  FAILED  ] Suite.Case'; exit 1"
