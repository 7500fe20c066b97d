#!/usr/bin/env bash
# Makes the Wine prefix that the Windows tests share, before they start,
# and starts its server for the whole run. Wine's server otherwise ends as
# soon as its last program does, and a test starting a program in that
# instant can lose it: wine exits 1 before the program runs. The server
# stays until the run's last test stops it (server-stop.sh), or for
# $WINE_LINGER seconds after the last program if the run never gets there.

set -u
. "$(dirname "$0")/wine.sh"
wine_prefix
# A server left by a run that was stopped half way may not persist.
wineserver -k 2>/dev/null
wineserver -w
wineserver -p"${WINE_LINGER:-300}" </dev/null >/dev/null 2>&1 || fail "could not start wineserver"
echo "wine prefix: $WINEPREFIX"
