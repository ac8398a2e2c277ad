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

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$program" "$@"
fi

# No display: the program runs on a virtual screen. Ctrl+C here must reach
# the program first, so that it closes as from File > Exit and keeps its
# settings; only then does the screen end. The screen and the program each
# run in a session of their own (the terminal's Ctrl+C reaches neither), and
# this script passes the request on to the program alone.
echo "run.sh: no display (DISPLAY, WAYLAND_DISPLAY), so Quorvane runs on an invisible" \
    "virtual screen (Xvfb, 1280x1024) and this command waits; press Ctrl+C to close" \
    "the program as from File > Exit (a second Ctrl+C ends it at once)" >&2
work="$(mktemp -d)"
xvfb=""
pid=""
cleanup() {
    if [[ -n "$xvfb" ]]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# Xvfb picks a free display number itself and writes it to file descriptor 3.
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "run.sh: the virtual screen (Xvfb) did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ ! -s "$work/display" ]]; then
    echo "run.sh: the virtual screen (Xvfb) gave no display number" >&2
    exit 1
fi
display=":$(tr -d '[:space:]' <"$work/display")"
echo "run.sh: the virtual screen is DISPLAY=$display" >&2

DISPLAY="$display" setsid "$program" "$@" &
pid=$!
trap 'kill -TERM "$pid" 2>/dev/null || true' INT TERM HUP
# A passed-on request interrupts wait; the loop waits on until the program
# has ended, and a last wait gives its exit status (bash keeps it).
while kill -0 "$pid" 2>/dev/null; do
    wait "$pid" || true
done
trap - INT TERM HUP
status=0
wait "$pid" || status=$?
exit "$status"
