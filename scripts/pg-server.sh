#!/usr/bin/env bash
# A private, throw-away PostgreSQL server for the tests labelled "postgres".
#
# Sourced by test.sh, which calls qv_pg_start, qv_pg_check_odbc and (from its
# exit trap) qv_pg_stop. Run on its own, `bash scripts/pg-server.sh check` starts
# a server, proves that ODBC reaches it, and stops it again.
#
# The server lives in a fresh temporary folder (data, log and unix socket), listens
# on a free TCP port of 127.0.0.1 only, and knows one superuser with a random
# password, so the tests may create and drop their own databases. Durability is
# switched off: the data is thrown away at the end anyway.
#
# qv_pg_start exports QUORVANE_TEST_PG="SERVER=127.0.0.1;PORT=<port>;UID=<user>;PWD=<password>".

QV_PG_USER=quorvane_test
QV_PG_DRIVER="PostgreSQL Unicode"
QV_PG_DIR=
QV_PG_PORT=
QV_PG_BIN=

qv_pg_log() { echo "pg-server: $*" >&2; }

# The newest installed server's programs (/usr/lib/postgresql/<version>/bin).
qv_pg_find_bin() {
    local dir best=
    for dir in /usr/lib/postgresql/*/bin; do
        [[ -x "$dir/initdb" && -x "$dir/pg_ctl" ]] || continue
        if [[ -z "$best" ]] || (($(basename "$(dirname "$dir")") > $(basename "$(dirname "$best")"))); then
            best=$dir
        fi
    done
    [[ -n "$best" ]] || return 1
    echo "$best"
}

# Runs a server program as the unprivileged owner of the data: the server
# refuses to run as root, so root hands it to the "postgres" account that
# Debian's package creates.
qv_pg_as_owner() {
    if ((EUID == 0)); then
        (cd "$QV_PG_DIR" && runuser -u postgres -- "$@")
    else
        (cd "$QV_PG_DIR" && "$@")
    fi
}

qv_pg_port_in_use() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

qv_pg_start() {
    QV_PG_BIN=$(qv_pg_find_bin) || {
        qv_pg_log "no PostgreSQL server programs under /usr/lib/postgresql"
        return 1
    }
    if ((EUID == 0)) && ! getent passwd postgres >/dev/null; then
        qv_pg_log "the 'postgres' account is missing (is the postgresql package installed?)"
        return 1
    fi

    # /tmp rather than $TMPDIR: the "postgres" account must be able to reach it.
    local parent=/tmp
    ((EUID == 0)) || parent=${TMPDIR:-/tmp}
    QV_PG_DIR=$(mktemp -d "$parent/quorvane-pg.XXXXXX") || return 1
    if ((EUID == 0)); then
        chown postgres: "$QV_PG_DIR" || return 1
    fi

    local password
    password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n') || return 1
    (umask 077 && echo "$password" >"$QV_PG_DIR/pwfile") || return 1
    ((EUID != 0)) || chown postgres: "$QV_PG_DIR/pwfile" || return 1

    if ! qv_pg_as_owner "$QV_PG_BIN/initdb" -D "$QV_PG_DIR/data" -U "$QV_PG_USER" \
        --pwfile="$QV_PG_DIR/pwfile" -E UTF8 --locale=C.UTF-8 -N \
        >"$QV_PG_DIR/initdb.log" 2>&1; then
        qv_pg_log "initdb failed:"
        tail -n 20 "$QV_PG_DIR/initdb.log" >&2
        return 1
    fi
    rm -f "$QV_PG_DIR/pwfile"

    qv_pg_as_owner tee -a "$QV_PG_DIR/data/postgresql.conf" >/dev/null <<EOF || return 1

# private test server
listen_addresses = '127.0.0.1'
unix_socket_directories = '$QV_PG_DIR'
max_connections = 200
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
    # Sockets in the private folder trust its owner; TCP asks for the password.
    qv_pg_as_owner tee "$QV_PG_DIR/data/pg_hba.conf" >/dev/null <<EOF || return 1
local all all                trust
host  all all 127.0.0.1/32   scram-sha-256
EOF

    # A port that looks free may still be taken before the server binds it;
    # then try another one.
    local attempt port
    for attempt in 1 2 3 4 5 6 7 8; do
        port=$((20000 + RANDOM % 12000))
        qv_pg_port_in_use "$port" && continue
        if qv_pg_as_owner "$QV_PG_BIN/pg_ctl" -D "$QV_PG_DIR/data" -l "$QV_PG_DIR/server.log" \
            -o "-p $port" -w -t 60 start >/dev/null 2>&1; then
            QV_PG_PORT=$port
            break
        fi
        if ! grep -qiE 'could not bind|address already in use' "$QV_PG_DIR/server.log" 2>/dev/null; then
            break
        fi
        qv_pg_log "port $port was taken; trying another (attempt $attempt)"
        : >"$QV_PG_DIR/server.log"
    done
    if [[ -z "$QV_PG_PORT" ]]; then
        qv_pg_log "the server did not start:"
        tail -n 20 "$QV_PG_DIR/server.log" >&2 2>/dev/null
        return 1
    fi

    local waited=0
    until "$QV_PG_BIN/pg_isready" -q -h 127.0.0.1 -p "$QV_PG_PORT" -t 2; do
        if ((++waited >= 30)); then
            qv_pg_log "the server does not accept connections after ${waited}s"
            return 1
        fi
        sleep 1
    done

    export QUORVANE_TEST_PG="SERVER=127.0.0.1;PORT=$QV_PG_PORT;UID=$QV_PG_USER;PWD=$password"
    qv_pg_log "server ready on 127.0.0.1:$QV_PG_PORT (folder $QV_PG_DIR)"
}

# Registers the PostgreSQL ODBC driver when the package's own registration is
# missing, then proves that a query through ODBC reaches the server.
qv_pg_check_odbc() {
    if ! odbcinst -q -d 2>/dev/null | grep -qxF "[$QV_PG_DRIVER]"; then
        qv_pg_log "registering the ODBC driver \"$QV_PG_DRIVER\""
        odbcinst -i -d -f /usr/share/psqlodbc/odbcinst.ini.template >/dev/null || return 1
        odbcinst -q -d 2>/dev/null | grep -qxF "[$QV_PG_DRIVER]" || {
            qv_pg_log "the ODBC driver \"$QV_PG_DRIVER\" is not registered"
            return 1
        }
    fi
    local out
    out=$(echo "SELECT 'odbc' || 'ok'" |
        isql -b -v -k "DRIVER={$QV_PG_DRIVER};DATABASE=postgres;$QUORVANE_TEST_PG" 2>&1)
    if [[ "$out" != *odbcok* ]]; then
        qv_pg_log "ODBC does not reach the server:"
        echo "$out" >&2
        return 1
    fi
    qv_pg_log "ODBC reaches the server through \"$QV_PG_DRIVER\""
}

# A process that has exited but is not yet reaped by its parent counts as gone.
qv_pg_alive() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n "$state" && "$state" != Z ]]
}

# Stops the server and removes its folder; safe to call more than once.
qv_pg_stop() {
    [[ -n "${QV_PG_DIR:-}" && -d "$QV_PG_DIR" ]] || return 0
    local pidfile="$QV_PG_DIR/data/postmaster.pid"
    if [[ -f "$pidfile" ]]; then
        local pid
        pid=$(head -n 1 "$pidfile")
        if ! qv_pg_as_owner "$QV_PG_BIN/pg_ctl" -D "$QV_PG_DIR/data" -m fast -w -t 30 stop \
            >/dev/null 2>&1; then
            qv_pg_as_owner "$QV_PG_BIN/pg_ctl" -D "$QV_PG_DIR/data" -m immediate -w -t 10 stop \
                >/dev/null 2>&1 || true
        fi
        if [[ -n "$pid" ]] && qv_pg_alive "$pid"; then
            qv_pg_log "server $pid did not stop; killing it"
            kill -KILL "$pid" 2>/dev/null || true
        fi
        qv_pg_log "server stopped"
    fi
    rm -rf "$QV_PG_DIR"
    QV_PG_DIR=
    QV_PG_PORT=
    unset QUORVANE_TEST_PG
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -uo pipefail
    case "${1:-}" in
    check)
        trap qv_pg_stop EXIT
        trap 'exit 130' INT
        trap 'exit 143' TERM
        qv_pg_start && qv_pg_check_odbc
        ;;
    *)
        echo "usage: bash scripts/pg-server.sh check" >&2
        exit 2
        ;;
    esac
fi
