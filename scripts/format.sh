#!/usr/bin/env bash
# Lays out the tree's C++ files as .clang-format says (`make format`), or with --check names those it would change
# and fails (`make format-check`, run by CI).
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
# Versions lay out some lines differently under the same style, so the tree is kept by one: Debian 12's.
version=$("$clang_format" --version)
if [[ ! $version =~ version\ 14\. ]]; then
  echo "clang-format 14 is needed (Debian 12's), this is: $version" >&2
  echo "Name it with CLANG_FORMAT=..., e.g. make format CLANG_FORMAT=clang-format-14" >&2
  exit 2
fi
mapfile -d '' files < <(find src tests bench tools assets -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [[ ${1:-} != --check ]]; then
  "$clang_format" -i -- "${files[@]}"
  exit 0
fi
# One error per file is enough to name it.
if report=$("$clang_format" --dry-run --Werror --ferror-limit=1 -- "${files[@]}" 2>&1); then
  exit 0
fi
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report")
if [[ -z $unformatted ]]; then
  echo "$report" >&2
  exit 2
fi
echo "Not laid out as .clang-format says (make format rewrites them):" >&2
sed 's/^/  /' <<<"$unformatted" >&2
exit 1
