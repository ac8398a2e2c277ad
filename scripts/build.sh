#!/usr/bin/env bash
# Configures (Ninja) and builds Quorvane with all cores.
# QUORVANE_BUILD_DIR chooses another build folder than build/.
# The everyday build is unoptimised and without debug information, which keeps
# a clean build of the program and every test within a few minutes on two
# cores; QUORVANE_BUILD_TYPE=Release gives an optimised build (benchmarks);
# QUORVANE_JOBS limits the parallel compile jobs. Arguments name the targets
# to build (scripts/run.sh builds only the program, `quorvane`, and what it
# loads); without them everything is built, every test included.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

# A folder configured earlier with another generator cannot be reused by Ninja.
cache="$build/CMakeCache.txt"
if [[ -f "$cache" ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    echo "build.sh: $build was configured with another generator; configuring anew" >&2
    rm -rf "$cache" "$build/CMakeFiles"
fi

# ccache finds earlier results also for a checkout in another folder.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true

type="${QUORVANE_BUILD_TYPE:-Check}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_FLAGS_CHECK="-O0"
targets=()
if (($# > 0)); then
    targets=(--target "$@")
fi
cmake --build "$build" -j"${QUORVANE_JOBS:-$(nproc)}" "${targets[@]}"
