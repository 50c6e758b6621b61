#!/bin/sh
# Times a headless process that shows one message box and ends (target: under 150 ms).
# Usage: bench/platform/startup.sh [BUILD_DIR]
set -eu
build=${1:-build}
program="$build/bench/platform/vog-msgbox-once"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
if command -v hyperfine >/dev/null 2>&1; then
  VOG_BACKEND=headless VOG_HOME="$home" hyperfine -N --warmup 3 "$program"
else
  start=$(date +%s%N)
  for i in 1 2 3 4 5 6 7 8 9 10; do VOG_BACKEND=headless VOG_HOME="$home" "$program" >/dev/null; done
  end=$(date +%s%N)
  echo "mean: $(( (end - start) / 10000000 )) ms per run"
fi
