#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy (the naming rules for
# classes, members, parameters and locals) over source files of src/.
#
# Usage: tools/tidy.sh FILE...            check these files
#        tools/tidy.sh --since COMMIT     check the files of src/ changed since
#                                         COMMIT (committed or not)
#
# It needs build/compile_commands.json (CMake writes it; another build folder
# with BUILD_DIR=...). A header is checked through the source file of the
# same name beside it, or through the first source file that includes it.
# Exits non-zero when a file breaks a rule. CLANG_TIDY names the program
# (default clang-tidy-14); JOBS the number run at once (default 2).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
tidy="${CLANG_TIDY:-clang-tidy-14}"
jobs="${JOBS:-2}"

if [[ ! -f "$build/compile_commands.json" ]]; then
    echo "tidy: no $build/compile_commands.json; configure the build first" >&2
    exit 2
fi

files=()
if [[ "${1:-}" == "--since" ]]; then
    [[ $# -eq 2 ]] || { echo "usage: $0 --since COMMIT" >&2; exit 2; }
    while IFS= read -r f; do
        files+=("$f")
    done < <(cd "$root" && { git diff --name-only --diff-filter=d "$2" -- src;
                              git ls-files --others --exclude-standard -- src; } |
                 grep -E '\.(cpp|h)$' | sort -u)
else
    [[ $# -ge 1 ]] || { echo "usage: $0 FILE... | --since COMMIT" >&2; exit 2; }
    files=("$@")
fi

# Headers have no compile command of their own: check the source file that
# goes with each.
sources=()
for f in "${files[@]}"; do
    f="$(realpath -m "$f")"
    case "$f" in
    *.h)
        if [[ -f "${f%.h}.cpp" ]]; then
            sources+=("${f%.h}.cpp")
        else
            rel="${f#"$root"/src/}"
            user="$(grep -rlF "#include \"$rel\"" "$root/src" --include='*.cpp' | head -n 1 || true)"
            if [[ -n "$user" ]]; then
                sources+=("$user")
            else
                echo "tidy: no source file includes $f; skipped" >&2
            fi
        fi
        ;;
    *) sources+=("$f") ;;
    esac
done
[[ ${#sources[@]} -gt 0 ]] || exit 0

printf '%s\n' "${sources[@]}" | sort -u |
    xargs -P "$jobs" -n 1 "$tidy" -p "$build" --quiet
