#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer (sanitizers on)
# and runs each for the given number of seconds (default 60), starting from
# its seed inputs (fuzz/corpus/<name>/) and the inputs that once failed
# (fuzz/regressions/<name>/). Fails when a target finds a crash, a leak, a
# hang or a sanitizer report; the failing input is then kept in a folder
# named in the output, to be copied into fuzz/regressions/<name>/.
#
#   bash scripts/fuzz.sh [seconds] [target ...]
#   bash scripts/fuzz.sh --total <seconds> [target ...]
# With --total the seconds are the whole run's, shared out among the targets
# (at least 5 seconds each).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
total=0
if [[ "${1:-}" == "--total" ]]; then
    total="${2:?--total needs a number of seconds}"
    shift 2
    seconds=0
else
    seconds="${1:-60}"
    shift || true
fi
build="${QUORVANE_FUZZ_BUILD_DIR:-${QUORVANE_BUILD_DIR:-$root/build}-fuzz}"

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" "${generator[@]}" "${launcher[@]}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "${QUORVANE_JOBS:-$(nproc)}"

targets=("$@")
if ((${#targets[@]} == 0)); then
    mapfile -t targets < <(find "$build" -maxdepth 1 -type f -executable -name 'fuzz_*' \
        -printf '%f\n' | sort)
fi

if ((total > 0)); then
    seconds=$((total / ${#targets[@]}))
    ((seconds >= 5)) || seconds=5
fi

status=0
for target in "${targets[@]}"; do
    name="${target#fuzz_}"
    work="$(mktemp -d)"
    mkdir -p "$work/corpus" "$work/artifacts"
    for seeds in "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name"; do
        [[ -d "$seeds" ]] && cp -r "$seeds/." "$work/corpus/"
    done
    echo "fuzz.sh: running $target for ${seconds}s" >&2
    if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
        "$work/corpus" >"$work/log" 2>&1; then
        tail -n 15 "$work/log" >&2
        rm -rf "$work"
    else
        tail -n 60 "$work/log" >&2
        echo "fuzz.sh: FAILED: $target; failing inputs kept in $work/artifacts" >&2
        status=1
    fi
done
exit "$status"
