#!/usr/bin/env bash
# seed_db.sh <resources dir> <run dir>: creates the seed favourites database
# qiv.db (an empty favs table) from the committed schema. The program copies
# it into the user's data folder, so it is only rebuilt when the schema changes.
set -euo pipefail
src=$1
run=$2
schema="$src/seed/favs.sql"
out="$run/qiv.db"

if [ -s "$out" ] && [ ! "$schema" -nt "$out" ] && [ ! "$0" -nt "$out" ]; then
  exit 0
fi
rm -f "$out.tmp"
sqlite3 -bail "$out.tmp" <"$schema"
mv -f "$out.tmp" "$out"
