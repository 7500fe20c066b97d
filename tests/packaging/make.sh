# run_make TARGET VAR=VALUE...: the project's Makefile target, as a user
# runs it, its output in $work/make.log. The test may itself run under make
# (make test): that make's job-server settings are not for this one.
run_make() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$src" --no-print-directory "$@" \
    >>"$work/make.log" 2>&1 || { cat "$work/make.log" >&2; fail "make $*"; }
}

# pages PROGRAM... --formats FORMAT...: the arguments as the programs, each
# with its page in section 6, and the file formats, each with one in 5.
pages() {
  programs=() formats=()
  local into=programs arg
  for arg in "$@"; do
    if [ "$arg" = --formats ]; then into=formats; continue; fi
    eval "$into+=(\"\$arg\")"
  done
}
