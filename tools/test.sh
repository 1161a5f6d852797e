#!/usr/bin/env bash
# Builds and runs every test: format check, the release build with its unit and hosted tests,
# the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded
# fuzzing run of the host state reader.
# Exits non-zero on any failure. Never touches the real home folder.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

bash "$root/tools/deps.sh"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Tests and the LV2 metadata step of the build create processors, which read and write settings.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$XDG_CONFIG_HOME"

echo "== Format"
mapfile -t sources < <(cd "$root" && find dsp processor controls editor tests bench tools \
    -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
(cd "$root" && clang-format --dry-run --Werror "${sources[@]}")

echo "== Display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# run_suite <name> <targets, or "all"> <test name regex> <cmake options...>
run_suite() {
    local name="$1" targets="$2" tests="$3"; shift 3
    local build="$root/build/$name"
    echo "== Build ($name)"
    # Stated each time: the install script turns the version check on in the same release folder.
    cmake -S "$root" -B "$build" -DCORVANTA_WERROR=ON -DCORVANTA_VERSION_CHECK=OFF "$@"
    if [[ "$targets" == all ]]; then
        cmake --build "$build" -j "$jobs"
    else
        # shellcheck disable=SC2086
        cmake --build "$build" -j "$jobs" --target $targets
    fi
    echo "== Test ($name)"
    ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" -R "$tests"
}

run_suite release all . -DCMAKE_BUILD_TYPE=Release

echo "== Standalone"
bash "$root/tools/standalone-smoke.sh" "$root/build/release/Corvanta_artefacts/Release/Standalone/Corvanta" \
    "$root/resources/editorBackground.png" "$root/build/release/standalone-smoke"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The plug-in wrappers are not built here: a sanitized plug-in cannot be loaded by an
# uninstrumented host such as the LV2 metadata step.
run_suite asan CorvantaTests . -DCMAKE_BUILD_TYPE=Debug -DCORVANTA_SANITIZE=address \
    -DCORVANTA_HOSTED_TESTS=OFF -DCORVANTA_BUILD_BENCH=OFF

# The threading test under ThreadSanitizer.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
run_suite tsan CorvantaTests '^Threads\.' -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_SANITIZE=thread \
    -DCORVANTA_HOSTED_TESTS=OFF -DCORVANTA_BUILD_BENCH=OFF

# The host state reader under libFuzzer for a bounded time, from the committed seeds.
CC=clang CXX=clang++ run_suite fuzz CorvantaStateFuzzer . -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_FUZZ=ON \
    -DCORVANTA_HOSTED_TESTS=OFF -DCORVANTA_BUILD_BENCH=OFF
