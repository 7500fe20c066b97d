#!/usr/bin/env bash
# Stops the Wine server that prefix.sh started, once every Windows test
# has run, and waits until it is gone.
set -u
export WINEPREFIX=${WINEPREFIX:?set WINEPREFIX to the Wine prefix to use}
wineserver -k 2>/dev/null
wineserver -w
exit 0
