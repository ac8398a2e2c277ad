#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorvane on its embedded database
# (Quorvane.db in the program folder: build/bin, or $QUORVANE_HOME when set).
# Arguments are passed on to the program, e.g. -NODB.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANE_BUILD_DIR:-$root/build}"

bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"

program="$build/bin/quorvane"
if [[ ! -x "$program" ]]; then
    echo "run.sh: $program was not built" >&2
    exit 1
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run.sh: no display found; starting Quorvane on a virtual X display (xvfb-run -a)" >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
