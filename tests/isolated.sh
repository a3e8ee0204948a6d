#!/bin/sh
# Runs one test program with application data and preferences of its own, in folders made for
# this run and removed after it: nothing a run stores (a local watch history, the diagnostics
# log) reaches the next run, another copy of the suite or the user's own folders.
home="$(mktemp -d "${TMPDIR:-/tmp}/quorvanta-test.XXXXXX")" || exit 1
XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" "$@"
rc=$?
rm -rf "$home"
exit $rc
