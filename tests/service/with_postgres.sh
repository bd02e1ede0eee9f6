#!/usr/bin/env bash
# Runs a command against a PostgreSQL server of its own: initdb in a temporary folder, the server on
# a free loopback port as an unprivileged user, one empty database "kesp" with a password login.
# The command finds postgresql://kesp:PASSWORD@127.0.0.1:PORT/kesp in KESP_TEST_DATABASE and psql
# in KESP_TEST_PSQL. Usage: with_postgres.sh COMMAND [ARGS...]
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL's server programs are missing (tools/deps.sh installs the package postgresql)" >&2
  exit 1
fi
folder=$(mktemp -d /tmp/kesp-postgres-XXXXXX)
chmod 755 "$folder"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  # The server refuses to run as root.
  chown nobody "$folder"
  as_owner=(runuser -u nobody --)
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
stop() {
  "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT
echo "$password" >"$folder/pw"
chmod 644 "$folder/pw"
"${as_owner[@]}" "$bin/initdb" -D "$folder/data" -U kesp --pwfile="$folder/pw" --auth=scram-sha-256 \
  -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
# Commits reach the disk before they are answered, as on a real server: the durability tests and the
# load figures rely on it.
"${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
  -o "-p $port -k $folder -c listen_addresses=127.0.0.1 -c fsync=on -c synchronous_commit=on" start >/dev/null ||
  { cat "$folder/server.log" >&2; exit 1; }
PGPASSWORD=$password "$bin/createdb" -h 127.0.0.1 -p "$port" -U kesp kesp
export KESP_TEST_DATABASE="postgresql://kesp:$password@127.0.0.1:$port/kesp"
export KESP_TEST_PSQL="$bin/psql"
"$@"
