#!/usr/bin/env bash
# Configures (Ninja, RelWithDebInfo) and builds Quorvane with all cores.
# QUORVANE_BUILD_DIR chooses another build folder than build/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

# A folder configured earlier with another generator cannot be reused by Ninja.
cache="$build/CMakeCache.txt"
if [[ -f "$cache" ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    echo "build.sh: $build was configured with another generator; configuring anew" >&2
    rm -rf "$cache" "$build/CMakeFiles"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
