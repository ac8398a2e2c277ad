#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorvane.
# The program folder (settings, error log, the embedded database Quorvane.db)
# is $QUORVANE_HOME when set, else the Quorvane folder of the user's data
# directory ($XDG_DATA_HOME, else ~/.local/share), made on the first start.
# It is never inside the build folder, so removing the build keeps the data.
# Arguments are passed on to the program, e.g. -NODB.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

bash "$root/scripts/deps.sh"
# Only the program and the libraries it loads: the tests and fuzz replays are
# built by scripts/test.sh, the benchmarks only when asked for.
bash "$root/scripts/build.sh" quorvane

program="$build/bin/quorvane"
if [[ ! -x "$program" ]]; then
    echo "run.sh: $program was not built" >&2
    exit 1
fi

home="${QUORVANE_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/Quorvane}"
if [[ ! -d "$home" ]]; then
    mkdir -p "$home"
    echo "run.sh: made the program folder $home" >&2
    # Data an earlier run kept beside the program moves along once, as a copy:
    # the originals stay where they were.
    for name in Quorvane.db Quorvane.db-wal DATABASE.INI CONTRACT.INI; do
        if [[ -f "$build/bin/$name" ]]; then
            cp -p "$build/bin/$name" "$home/$name"
            echo "run.sh: copied $build/bin/$name into it" >&2
        fi
    done
fi
# The tips of the day, the reminder sound and the help page are read from the
# program folder; the build keeps the program's own beside the executable. A
# tip file or sound of the user's own stays; the help page follows the build.
mkdir -p "$home/Libraries"
for name in TIPOFDAY.TXT DefaultNotify.wav; do
    if [[ ! -f "$home/Libraries/$name" && -f "$build/bin/Libraries/$name" ]]; then
        cp "$build/bin/Libraries/$name" "$home/Libraries/$name"
    fi
done
if [[ -f "$build/bin/Libraries/QuorvaneHelp.html" ]] &&
    ! cmp -s "$build/bin/Libraries/QuorvaneHelp.html" "$home/Libraries/QuorvaneHelp.html"; then
    cp "$build/bin/Libraries/QuorvaneHelp.html" "$home/Libraries/QuorvaneHelp.html"
fi
export QUORVANE_HOME="$home"
echo "run.sh: the program folder (settings and data) is $QUORVANE_HOME" >&2

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run.sh: no display (DISPLAY, WAYLAND_DISPLAY), so Quorvane runs on an invisible" \
        "virtual screen (xvfb-run) and this command waits; press Ctrl+C to stop it" >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
