#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under ctest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANTA_TEST_BUILD_DIR:-$here/build-test}"
"$here/tools/install-deps.sh"
# The test build talks to a local origin, so the real executable's start-up capture of the home
# page can be checked against the demo site (tests/app/home_capture starts it on that port).
origin="${QUORVANTA_TEST_ORIGIN:-http://127.0.0.1:29613}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANTA_SITE_ORIGIN="$origin" -DQUORVANTA_WERROR=ON \
      ${QUORVANTA_CMAKE_ARGS:-}
cmake --build "$build" --parallel "$(nproc)"
# Every C++ file as .clang-format lays it out.
"$here/tools/check-format.sh"
# qmllint over the views and the Controls style: a warning not on tools/qmllint-accepted.txt fails.
"$here/tools/check-qmllint.py" "$build"
if [ -x "$here/tools/check-windows.sh" ]; then
  "$here/tools/check-windows.sh"
fi
# A short run of the mapper fuzz target (about 30 s); tools/fuzz.sh SECONDS runs it longer.
# Its chatter goes to a log so that ctest's summary is the last thing printed.
fuzz_log="$build/fuzz-short.log"
if ! "$here/tools/fuzz.sh" 30 > "$fuzz_log" 2>&1; then
  tail -n 60 "$fuzz_log"
  echo "fuzz: the mapper fuzz target failed (full log: $fuzz_log)" >&2
  exit 1
fi
echo "fuzz: $(grep -m1 -E '^Done [0-9]+ runs' "$fuzz_log" || echo 'short run finished')"
# No retries anywhere: a test that fails once is a fault to mend. A filter that matches nothing
# fails too (--no-tests=error).
(cd "$build" && ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 300)

# The same sources again with AddressSanitizer and UBSan, so memory faults the plain build lets
# pass (a coroutine writing through a dead closure's captures, say) fail the run. Every test is
# built, against a shared core so the instrumented programs stay small, and every suite runs,
# those in an Xvfb of their own (real OpenGL scenes, the player's render context, the
# executable's own start) among them. Leaks are not checked: the toolkit and its drivers keep
# memory until exit. The benchmarks are not built here (nothing runs them under the sanitizers),
# nor the views' ahead-of-time compilation (the plain build has it; these load the sources).
# QUORVANTA_SANITIZED=build only builds this configuration,
# QUORVANTA_SANITIZED=0 skips it.
sanitize_mode="${QUORVANTA_SANITIZED:-1}"
if [ "$sanitize_mode" != 0 ]; then
  sanitized="${QUORVANTA_SANITIZED_BUILD_DIR:-$here/build-asan}"
  # Its chatter goes to a log, so that ctest's summary stays the last thing printed.
  mkdir -p "$sanitized"
  if ! { cmake -S "$here" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANTA_SITE_ORIGIN="$origin" \
               -DQUORVANTA_SANITIZE=ON -DQUORVANTA_SHARED_CORE=ON -DQUORVANTA_BUILD_BENCH=OFF \
               -DQUORVANTA_QML_CACHEGEN=OFF \
               ${QUORVANTA_CMAKE_ARGS:-} &&
         cmake --build "$sanitized" --parallel "$(nproc)"; } > "$sanitized/build.log" 2>&1; then
    tail -n 60 "$sanitized/build.log"
    echo "sanitized build failed (full log: $sanitized/build.log)" >&2
    exit 1
  fi
  if [ "$sanitize_mode" != build ]; then
    sanitized_log="$sanitized/ctest.log"
    (cd "$sanitized" &&
       ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1" \
       UBSAN_OPTIONS="print_stacktrace=1" \
       ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 600) 2>&1 |
      tee "$sanitized_log"
    # A sanitizer report fails the run even where the suite itself passed (a report from a
    # helper process, say).
    if grep -qE "ERROR: AddressSanitizer|runtime error:" "$sanitized_log"; then
      echo "sanitizer report in the sanitized run (full log: $sanitized_log)" >&2
      exit 1
    fi
  fi
fi
