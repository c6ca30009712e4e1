#!/usr/bin/env bash
# A throwaway PostgreSQL server that speaks TLS with a self-signed certificate made for the name
# "localhost" (and no address), for the tests of the hosted connection.
#   tls-postgres.sh start FOLDER   makes FOLDER/server.crt and FOLDER/other-ca.crt, starts the server,
#                                  prints "PORT DATA-FOLDER"
#   tls-postgres.sh stop DATA-FOLDER
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"

case "${1:-}" in
start)
    certs=$2
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost" \
        -keyout "$certs/server.key" -out "$certs/server.crt" 2>/dev/null
    # A second authority that never signed the server's certificate.
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Other CA" \
        -keyout "$certs/other-ca.key" -out "$certs/other-ca.crt" 2>/dev/null
    chmod 600 "$certs/server.key"
    chmod 755 "$certs"
    [ "$(id -u)" = 0 ] && chown postgres "$certs/server.key" "$certs/server.crt"
    start_postgres -c ssl=on -c ssl_cert_file="$certs/server.crt" -c ssl_key_file="$certs/server.key" >&2
    echo "$PG_PORT $PG_DIR"
    ;;
stop)
    PG_DIR=$2
    stop_postgres
    ;;
*)
    echo "usage: $0 start CERT-FOLDER | stop DATA-FOLDER" >&2
    exit 2
    ;;
esac
