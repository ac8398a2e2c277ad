#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL server for the
# tests labelled "postgres", runs every test with CTest, and stops the server
# again whatever happens, then runs the fuzz targets for about a minute and
# a quarter in all (scripts/fuzz.sh). Exits with CTest's status, or 1 when
# fuzzing failed, a source file differs from .clang-format (scripts/format.sh)
# or README.md names something the repository lacks (scripts/check-readme-names.sh).
#
# When the server cannot be started, a run under CI (CI=true) fails; elsewhere
# the PostgreSQL tests are left out with a warning and the rest still run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"

# One house style: a file that differs from .clang-format fails the run (after
# the tests, so that they still run and report).
format_status=0
bash "$root/scripts/format.sh" --check || format_status=1
# Every name the README quotes must still be in the code.
readme_status=0
bash "$root/scripts/check-readme-names.sh" || readme_status=1

# shellcheck source=scripts/pg-server.sh
source "$root/scripts/pg-server.sh"
trap qv_pg_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

ctest_args=(--test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)")

if qv_pg_start && qv_pg_check_odbc; then
    :
else
    case "${CI:-}" in
    true | TRUE | True | 1 | yes)
        echo "test.sh: FAILED: the PostgreSQL test server could not be started or reached" \
            "through ODBC (see above); the tests labelled \"postgres\" cannot run" >&2
        exit 1
        ;;
    *)
        echo "test.sh: WARNING: no PostgreSQL test server; running without the tests" \
            "labelled \"postgres\"" >&2
        qv_pg_stop
        ctest_args+=(-LE postgres)
        ;;
    esac
fi

export QT_QPA_PLATFORM=offscreen
# CTest runs in the background, in a process group of its own, so that a signal
# to this script is handled at once: the trap ends CTest with the tests it runs,
# and the exit trap then stops the server.
setsid -w ctest "${ctest_args[@]}" &
ctest_pid=$!
trap 'kill -TERM -- "-$ctest_pid" 2>/dev/null; exit 130' INT
trap 'kill -TERM -- "-$ctest_pid" 2>/dev/null; exit 143' TERM
status=0
wait "$ctest_pid" || status=$?

# Fuzzing: every reader of outside bytes (settings files, tip file, search
# patterns, import files, bid files) gets arbitrary bytes for a while
# (QUORVANE_FUZZ_SECONDS in all, shared among the targets, default 75; 0
# leaves it out); a crash, leak or hang fails the run.
fuzz_seconds="${QUORVANE_FUZZ_SECONDS:-75}"
if ((fuzz_seconds > 0)); then
    qv_pg_stop
    bash "$root/scripts/fuzz.sh" --total "$fuzz_seconds" || status=1
fi
if ((format_status != 0)); then
    echo "test.sh: FAILED: some files differ from .clang-format (listed above);" \
        "bash scripts/format.sh formats them" >&2
    status=1
fi
if ((readme_status != 0)); then
    echo "test.sh: FAILED: README.md names code that is not there (listed above)" >&2
    status=1
fi
exit "$status"
