#!/usr/bin/env bash
# Formats the project's C++ sources (src/, tests/, bench/, fuzz/) with Debian's
# clang-format and the repository's .clang-format.
#
#   bash scripts/format.sh           formats every file in place
#   bash scripts/format.sh --check   changes nothing; lists the files that differ
#                                    and exits 1 when there is any
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

tool=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z "$tool" ]]; then
    echo "format.sh: clang-format is not installed (scripts/deps.sh installs it)" >&2
    exit 1
fi

mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'src/*.inl' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')

if [[ "${1:-}" == "--check" ]]; then
    differ=()
    for f in "${files[@]}"; do
        if ! "$tool" --dry-run --Werror "$f" >/dev/null 2>&1; then
            differ+=("$f")
        fi
    done
    if ((${#differ[@]} > 0)); then
        echo "format.sh: ${#differ[@]} file(s) differ from .clang-format (run bash scripts/format.sh):" >&2
        printf '  %s\n' "${differ[@]}" >&2
        exit 1
    fi
    echo "format.sh: all ${#files[@]} files are formatted"
    exit 0
fi

printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$tool" -i
