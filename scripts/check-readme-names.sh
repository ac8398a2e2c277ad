#!/usr/bin/env bash
# Checks that every name README.md and the pages of docs/ put in backticks
# still exists: a path of
# the repository is there, and a code name, setting, file name or test is
# written somewhere in the repository's own files. Names of other programs
# (PostgreSQL settings, system tools) are listed below as outside names.
# Prints each missing name and exits 1 when there is one.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Names the README quotes from outside the project.
outside=(
    listen_addresses pg_hba.conf connect_timeout 'pqopt={connect_timeout=N}' citext
    'CREATE EXTENSION citext;' hardinfo .import statvfs uname 'select 1' main
    runuser psql pg_ctlcluster pg_lsclusters postgres CREATEROLE
)
# Folders the build makes; they are not in the repository.
made_by_build='^(build|build-release|build-fuzz)(/|$)'

# The pages checked, and every other text file of the repository in one place.
pages=(README.md docs/*.md)
pages_pattern='^(README\.md|docs/[^/]*\.md)$'
corpus="$(mktemp)"
trap 'rm -f "$corpus"' EXIT
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z | grep -zEv "$pages_pattern" | xargs -0 grep -Ih '' -- >"$corpus" || true
else
    find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \
        -path ./docs -prune -o -type f ! -name README.md -print0 |
        xargs -0 grep -Ih '' -- >"$corpus" || true
fi

is_outside() {
    local name
    for name in "${outside[@]}"; do
        [[ "$1" == "$name" ]] && return 0
    done
    return 1
}

in_code() { grep -qF -- "$1" "$corpus"; }
word_in_code() { grep -qw -- "$1" "$corpus"; }

# A path of the repository (a source named without its ending counts); a
# placeholder (<target>) stands for any name.
path_exists() {
    local path="${1%/}"
    [[ "$path" =~ $made_by_build ]] && return 0
    path="${path%%<*}"
    path="${path%/}"
    [[ -e "$path" ]] && return 0
    compgen -G "$path.*" >/dev/null
}

# A path in the program folder (Backup/, Libraries/TIPOFDAY.TXT): each of its
# names is written in the code.
program_path_in_code() {
    local part
    for part in ${1//\// }; do
        in_code "$part" || return 1
    done
}

missing=()
check() {
    local span="$1"
    is_outside "$span" && return 0
    # A command or a value with blanks or placeholders: its repository paths.
    if [[ "$span" == *" "* || "$span" == *"<"* || "$span" == *"="* ]]; then
        local word
        for word in $span; do
            if [[ "$word" =~ ^[A-Za-z0-9_.-]+/[A-Za-z0-9_./-]*$ ]] && ! path_exists "$word"; then
                missing+=("$span (no $word)")
            fi
        done
        return 0
    fi
    case "$span" in
    '~'* | /dev/* | /etc/* | /proc/* | /sys/*) return 0 ;; # the user's or the system's
    '$'*) span="${span#\$}" ;;
    -*) span="${span#-}" ;;
    lib*.so) span="${span#lib}" && span="${span%.so}" ;; # a library by its target
    esac
    if [[ "$span" == */* ]]; then
        path_exists "$span" || program_path_in_code "$span" || missing+=("$span")
        return 0
    fi
    if [[ "$span" == *::* ]]; then
        local part
        for part in ${span//::/ }; do
            word_in_code "$part" || {
                missing+=("$span")
                return 0
            }
        done
        return 0
    fi
    # A file named without its folder is found anywhere in the repository.
    if [[ "$span" =~ \.(cpp|h|py|sh|txt)$ ]] && [[ -n "$(git ls-files "*/$span" "$span" 2>/dev/null)" ]]; then
        return 0
    fi
    in_code "$span" || missing+=("$span")
}

mapfile -t spans < <(cat "${pages[@]}" | grep -o '`[^`]*`' | sed 's/^`//; s/`$//' | sort -u)
for span in "${spans[@]}"; do
    check "$span"
done

if ((${#missing[@]} > 0)); then
    echo "check-readme-names.sh: README.md or docs/ name what the repository does not have:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
echo "check-readme-names.sh: all ${#spans[@]} names of README.md and docs/ found"
