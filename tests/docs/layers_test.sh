#!/usr/bin/env bash
# Layers only look down: no source file includes a header of a layer above
# its own, and the two faces (dialogue, cli) do not include each other.
# Includes are read in both forms, "layer/x.hpp" and <layer/x.hpp>.
#
# Layers, bottom to top, by folder; a public header in include/eqconv/ belongs
# to the layer that implements it.
#
# The public API is the boundary.  A public header includes only public
# headers.  A face (dialogue, cli, python) includes its own headers, the
# public headers (eqconv/...) and no private header of the library's layers
# (core, frames, convert, records, texts, files, tables, showers, plots).  The one exception is
# process: the program's runtime (the signal handlers that remove an
# output's temporary file, the standard streams as the program sets them,
# the report of the failure that ends a run), a layer of the program, not of
# the installed library, since it holds process-wide state.  The dialogue
# and the command line may include its headers (process/...); the Python
# package may not (a module installs no signal handlers in its interpreter).
# The other is convert: numbers in, numbers out (the exact printer of fixed
# decimals, when a block's result may be printed, the value lines), which
# every face may include (convert/...).  A process or convert header
# includes only public headers and headers of its own layer, so that a face
# reaches nothing private through it.
set -euo pipefail
root=${1:?usage: layers_test.sh <project root>}
cd "$root"

declare -A rank=([core]=1 [frames]=2 [convert]=3 [records]=4 [texts]=5 [files]=6 [process]=7 [tables]=7 [showers]=8 [plots]=8 [dialogue]=9 [cli]=9
                 [python]=10)
declare -A public=(
  [rotation]=core [precession]=core [elements]=core [sexagesimal]=core [errors]=core [quoting]=core [value_ranges]=core [d_criteria]=core [orbit_index]=core [orbit_groups]=core [drift]=core
  [frames]=frames [epoch]=frames [instant]=frames [sun]=frames [sun_centred]=frames [streams]=records [lines]=records [numeric_fields]=records [formatted_records]=records
  [texts]=texts [shift_jis]=texts [terminal_width]=texts [files]=files [output_files]=files [tables]=tables [showers]=showers [projections]=plots [sky_pictures]=plots [eqconv]=files [version]=core
)

layer_of_path() {  # src/<layer>/..., include/eqconv/<name>.hpp, python/...
  case $1 in
    src/*/*) local rest=${1#src/}; echo "${rest%%/*}" ;;
    include/eqconv/*) local name=${1#include/eqconv/}; echo "${public[${name%.hpp}]:-unknown}" ;;
    python/*) echo python ;;
    *) echo none ;;
  esac
}

layer_of_include() {  # the text between the quotes (or the brackets) of #include
  case $1 in
    eqconv/*) local name=${1#eqconv/}; echo "${public[${name%.hpp}]:-unknown}" ;;
    */*) echo "${1%%/*}" ;;
    *) echo local ;;
  esac
}

is_face() { case $1 in dialogue|cli|python) return 0 ;; *) return 1 ;; esac; }

bad=0
while IFS= read -r file; do
  from=$(layer_of_path "$file")
  [ "$from" = none ] && continue
  if [ "$from" = unknown ]; then echo "$file: public header of no known layer"; bad=1; continue; fi
  while IFS= read -r inc; do
    to=$(layer_of_include "$inc")
    [ "$to" = local ] && continue
    if [ "$to" = unknown ] || [ -z "${rank[$to]:-}" ]; then
      echo "$file: includes \"$inc\" of no known layer"; bad=1; continue
    fi
    if [ "$to" != "$from" ] && [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
      echo "$file ($from) includes \"$inc\" ($to), a layer above or beside it"; bad=1
    fi
    if [ "${file#include/}" != "$file" ] && [ "${inc#eqconv/}" = "$inc" ]; then
      echo "$file: a public header includes the private \"$inc\""; bad=1
    fi
    if is_face "$from" && [ "$to" != "$from" ] && [ "${inc#eqconv/}" = "$inc" ] && [ "$to" != convert ] &&
       { [ "$to" != process ] || [ "$from" = python ]; }; then
      echo "$file ($from) includes \"$inc\", a private header of the $to layer: the faces include public headers (eqconv/) and convert/, and the dialogue and the command line process/ too"; bad=1
    fi
    if { [ "$from" = process ] || [ "$from" = convert ]; } && [ "${file%.hpp}" != "$file" ] && [ "$to" != "$from" ] &&
       [ "${inc#eqconv/}" = "$inc" ]; then
      echo "$file: a $from header includes the private \"$inc\", which the faces would reach through it"; bad=1
    fi
  done < <(sed -n -e 's/^#include "\([^"]*\)".*/\1/p' \
                  -e 's/^#include <\(\(eqconv\|core\|frames\|convert\|records\|texts\|files\|process\|tables\|showers\|plots\|dialogue\|cli\|python\)\/[^>]*\)>.*/\1/p' "$file")
done < <(find src include python -name '*.hpp' -o -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
exit $bad
