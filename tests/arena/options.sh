#!/usr/bin/env bash
# banqi-arena's command line: --help and --version answer on standard
# output and exit 0; a line it cannot run gets the usage on standard error
# and exit status 2.
set -uo pipefail
arena=$1 version=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# args... -> $status, $dir/out, $dir/err
run() {
    status=0
    "$arena" "$@" </dev/null >"$dir/out" 2>"$dir/err" || status=$?
}

for help in --help -h; do
    run "$help"
    [[ $status == 0 ]] || fail "$help exits $status"
    grep -q '^usage: banqi-arena ' "$dir/out" || fail "$help: no usage on stdout"
    [[ ! -s $dir/err ]] || fail "$help writes to stderr"
done

run --version
[[ $status == 0 ]] || fail "--version exits $status"
[[ $(cat "$dir/out") == "banqi-arena $version" ]] || fail "--version says '$(cat "$dir/out")'"
[[ ! -s $dir/err ]] || fail "--version writes to stderr"

# Refused: nothing at all, an unknown player, a bad number, an unknown
# option, --help among other arguments.
for line in "" "level1 nobody" "level1 random zero" "--level 3 level1 random" \
            "goals 1 1000" "--help level1"; do
    run $line
    [[ $status == 2 ]] || fail "'$line' exits $status"
    grep -q '^usage: banqi-arena ' "$dir/err" || fail "'$line': no usage on stderr"
    [[ ! -s $dir/out ]] || fail "'$line' writes to stdout"
done
echo ok
