#!/usr/bin/env bash
# Pictures of the main window's tabs and of the product dialog in each shipped
# language (en, fr, nl, sv) at 100 % and 200 % scale, taken on Qt's offscreen
# platform with the sample menu open, and a list of the labels and buttons
# whose text does not fit ("cut: ..."). Needs a build with the tests
# (MENOLUX_BUILD_TESTS=ON); the program's files are not touched.
# Usage: tools/translation-screenshots.sh [OUT_DIR]   (default: a new folder in $TMPDIR)
# The build is taken from BUILD_DIR (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${1:-$(mktemp -d "${TMPDIR:-/tmp}/menolux-shots.XXXXXX")}
mkdir -p "$out"
out=$(cd "$out" && pwd)
for scale in 1 2; do
  MENOLUX_SCREENSHOTS=$out QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=offscreen \
    "$build/tests/test_app" --gtest_also_run_disabled_tests \
    --gtest_filter='TranslationCoverageTest.DISABLED_Screenshots' 2>&1 | grep '^cut:' || true
done
echo "pictures: $out"
