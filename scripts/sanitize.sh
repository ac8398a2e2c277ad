#!/usr/bin/env bash
# Builds the program and every test with the address and undefined-behaviour
# sanitizers into build-sanitize/ (QUORVANE_SANITIZE_DIR chooses another
# folder), starts the private PostgreSQL server, and runs every test with
# CTest there. A use of freed memory, a read past a vector's end, or a call
# into an object whose destructor has run stops its test with the report, so
# the test fails. Not part of the test command: the build takes several
# minutes more than the everyday one. Arguments are passed to CTest (for
# example `-R tst_listedcategory` or `-LE postgres`).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_SANITIZE_DIR:-$root/build-sanitize}"

bash "$root/scripts/deps.sh"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
cmake --build "$build" -j"${QUORVANE_JOBS:-$(nproc)}"

# shellcheck source=scripts/pg-server.sh
source "$root/scripts/pg-server.sh"
trap qv_pg_stop EXIT
if ! { qv_pg_start && qv_pg_check_odbc; }; then
    echo "sanitize.sh: no PostgreSQL server; its tests are left out" >&2
    set -- -LE postgres "$@"
fi
# Leaks are left out: Qt and the drivers keep what they load until the end.
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900 "$@"
