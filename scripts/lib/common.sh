# Shared by the project's scripts: the Debian packages, the build, and a throwaway PostgreSQL server.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${VELMORA_BUILD:-$ROOT/build}

PACKAGES="build-essential cmake ninja-build pkg-config git
qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
libsodium-dev libxlsxwriter-dev libarchive-dev
postgresql postgresql-client sqlite3
xvfb xauth poppler-utils fonts-dejavu-core time"

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}

build_project() {
    # ccache, when a developer has it, makes rebuilds across branches and checkouts cheap; CI has none.
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
    cmake --build "$BUILD" -j "$(nproc)"
}

# start_postgres: initdb into a temporary folder and start a server on a free loopback port. As root the
# server runs as the "postgres" account (PostgreSQL refuses to run as root). Sets PG_DIR, PG_PORT and the
# VELMORA_TEST_PG* variables; stop_postgres stops it and removes the folder. The tests' server skips
# flushing to disk; with PG_DURABLE=1 it flushes every commit as a real server does (for benchmarks).
start_postgres() {
    local bin
    bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [ -x "$bin/initdb" ] || { echo "PostgreSQL server binaries not found" >&2; return 1; }
    PG_DIR=$(mktemp -d /tmp/velmora-pg.XXXXXX)
    PG_PORT=
    for port in $(seq 55433 55600); do
        if ! (exec 3<>/dev/tcp/127.0.0.1/"$port") 2>/dev/null; then PG_PORT=$port; break; fi
    done
    [ -n "$PG_PORT" ] || { echo "no free port for PostgreSQL" >&2; return 1; }
    local run=()
    if [ "$(id -u)" = 0 ]; then
        chown postgres "$PG_DIR"
        run=(runuser -u postgres --)
    fi
    "${run[@]}" "$bin/initdb" -D "$PG_DIR/data" -A trust -U postgres --locale=C.UTF-8 -E UTF8 >"$PG_DIR/initdb.log" 2>&1 \
        || { cat "$PG_DIR/initdb.log" >&2; return 1; }
    local durability="-c fsync=off -c synchronous_commit=off"
    [ "${PG_DURABLE:-}" = 1 ] && durability=""
    "${run[@]}" "$bin/pg_ctl" -D "$PG_DIR/data" -w -l "$PG_DIR/server.log" \
        -o "-p $PG_PORT -k $PG_DIR -c listen_addresses=127.0.0.1 -c max_connections=200 $durability" \
        start >/dev/null || { cat "$PG_DIR/server.log" >&2; return 1; }
    PG_STOP=("${run[@]}" "$bin/pg_ctl" -D "$PG_DIR/data" -m fast stop)
    export VELMORA_TEST_PGHOST=127.0.0.1 VELMORA_TEST_PGPORT=$PG_PORT VELMORA_TEST_PGUSER=postgres
}

stop_postgres() {
    if [ -n "${PG_DIR:-}" ]; then
        "${PG_STOP[@]}" >/dev/null 2>&1 || true
        rm -rf "$PG_DIR"
        PG_DIR=
    fi
}
