#!/usr/bin/env bash
# Runs every example of the README (or of a document in docs/), so that none
# can go stale.  An example is
# a ```console block: lines starting with "$ " are commands, the lines after a
# command up to the next command are what it must print.  Each block runs in
# a fresh directory, with the program under test first on the PATH as
# `eqconv`; carriage returns are dropped before comparing, as a terminal
# shows them, and each command's output is taken to end with a line end.
set -uo pipefail
readme=$1
program=$2
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$(realpath "$program")" "$bin/eqconv"
export PATH="$bin:$PATH" LANG=C.UTF-8 LC_ALL=C.UTF-8

failures=0
blocks=0
run_block() {
  local dir expected actual cmd out
  dir=$(mktemp -d)
  actual=""
  expected=""
  for cmd in "${commands[@]}"; do
    out=$(cd "$dir" && bash -c "$cmd" 2>&1 | tr -d '\r'; printf x)
    out=${out%x}
    # Output that ends without a line end (a prompt) is shown on its own
    # lines all the same: the next command's output starts a new line.
    if [ -n "$out" ] && [ "${out: -1}" != $'\n' ]; then out+=$'\n'; fi
    actual+=$out
  done
  # Trailing line ends do not count: a prompt may end the output unended.
  expected=$(printf '%s' "$want")
  actual=$(printf '%s' "$actual")
  if [ "$actual" != "$expected" ]; then
    echo "$(basename "$readme") example at line $start differs:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | sed 's/^/  /'
    failures=$((failures + 1))
  fi
  blocks=$((blocks + 1))
  rm -rf "$dir"
}

in_block=0
lineno=0
while IFS= read -r line || [ -n "$line" ]; do
  lineno=$((lineno + 1))
  if [ $in_block -eq 0 ]; then
    if [ "$line" = '```console' ]; then
      in_block=1; start=$lineno; commands=(); want=""
    fi
    continue
  fi
  if [ "$line" = '```' ]; then
    run_block
    in_block=0
  elif [ "${line:0:2}" = '$ ' ]; then
    commands+=("${line:2}")
  else
    want+="$line"$'\n'
  fi
done < "$readme"

echo "$blocks examples, $failures differ"
# The README always has examples; a document of docs/ may have none.
case $readme in */README.md) [ $blocks -gt 0 ] || exit 1 ;; esac
[ $failures -eq 0 ]
