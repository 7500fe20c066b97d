#!/bin/sh
# banqi-play's catalogs. `po.sh pot FILE` writes the template of every text
# marked in src/play; `po.sh check` fails naming each text some po/*.po
# lacks, leaves empty or marks fuzzy.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

pot() {
    xgettext --from-code=UTF-8 --language=C++ --keyword=N_ --keyword=NC_:1c,2 \
        --keyword=tr --keyword=trc:1c,2 --package-name=banqi-play --sort-by-file \
        --add-comments=TRANSLATORS: -o "$1" src/play/*.cpp src/play/*.h
}

case "${1-}" in
pot)
    pot "$2"
    ;;
check)
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    pot "$tmp/banqi-play.pot"
    status=0
    for po in po/*.po; do
        msgmerge --quiet --no-fuzzy-matching -o "$tmp/merged.po" "$po" "$tmp/banqi-play.pot"
        for kind in untranslated only-fuzzy; do
            case $kind in
            untranslated) what="missing or empty" ;;
            only-fuzzy) what="fuzzy" ;;
            esac
            msgattrib --$kind --no-obsolete --no-wrap "$tmp/merged.po" |
                awk -v po="$po" -v what="$what" '
                    # A long msgid starts with "" and goes on in the lines after
                    # it: its first line names it. msgid "" alone is the header.
                    wrapped && /^"/ { print po ": " what ": " context $0 "..." }
                    { wrapped = 0 }
                    /^msgctxt / { context = "[" substr($0, 9) "] " }
                    /^msgid "/ && $0 != "msgid \"\"" { print po ": " what ": " context substr($0, 7) }
                    /^msgid "/ { wrapped = $0 == "msgid \"\""; if (!wrapped) context = "" }' >"$tmp/left"
            if [ -s "$tmp/left" ]; then
                status=1
                cat "$tmp/left"
            fi
        done
    done
    [ $status -eq 0 ] && echo "every text of banqi-play is translated in $(ls po/*.po | tr '\n' ' ')"
    exit $status
    ;;
*)
    echo "usage: $0 pot FILE | check" >&2
    exit 2
    ;;
esac
