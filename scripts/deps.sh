#!/usr/bin/env bash
# Installs every Debian package Quorvane needs to build, run and test.
# Fast when all are present: dpkg is asked first, apt-get only for what is missing.
set -euo pipefail

PACKAGES=(
    # tool chain (lld links much faster than the default linker)
    build-essential cmake ninja-build ccache pkgconf lld
    # Qt 6 with the SQLite and ODBC database drivers, printing, sound
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-odbc
    qt6-multimedia-dev libgl-dev libxkbcommon-dev
    # ODBC manager and the PostgreSQL driver (the tested ODBC server)
    unixodbc unixodbc-dev odbcinst odbc-postgresql
    # the private PostgreSQL server of the test run (initdb, pg_ctl, pg_isready, psql)
    postgresql postgresql-client
    # cryptography
    libsodium-dev nettle-dev
    # clang with libFuzzer and the sanitizers, for the fuzz targets (fuzz/);
    # clang-format keeps the one house style (scripts/format.sh)
    clang libclang-rt-14-dev clang-format
    # report exports: multi-page TIFF, workbooks, Qt's TIFF reader
    libtiff-dev libxlsxwriter-dev qt6-image-formats-plugins
    # reading exported reports back in the tests (pdfinfo, pdftotext, tiffinfo, unzip)
    poppler-utils libtiff-tools unzip
    # the embedded database engine, and its shell for looking inside by hand
    libsqlite3-dev sqlite3
    # predictable fonts for layouts and reports
    fontconfig fonts-liberation
    # a display for machines without one
    xvfb xauth
)

# Prints the packages of the arguments that dpkg does not list as installed.
missing_of() {
    local installed
    installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null |
        awk '$2 == "installed" { print $1 }' || true)
    local pkg
    for pkg in "$@"; do
        grep -qxF "$pkg" <<<"$installed" || echo "$pkg"
    done
}

mapfile -t missing < <(missing_of "${PACKAGES[@]}")

if ((${#missing[@]} == 0)); then
    exit 0
fi

as_root=()
if ((EUID != 0)); then
    if command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "deps.sh: missing packages (${missing[*]}) and not running as root" >&2
        exit 1
    fi
fi

echo "deps.sh: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends "${missing[@]}"

mapfile -t still_missing < <(missing_of "${missing[@]}")
if ((${#still_missing[@]} > 0)); then
    echo "deps.sh: could not install ${still_missing[*]}" >&2
    exit 1
fi
