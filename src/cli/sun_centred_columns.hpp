// table --sun-centred=LON,LAT: two columns appended to a table, the
// sun-centred ecliptic longitude (lambda - lambda_sun) and latitude of each
// row's radiant on J2000 (eqconv/sun_centred.hpp), through the table
// writer's appended columns.
#pragma once

#include "eqconv/tables.hpp"

#include <array>
#include <string>

namespace eqconv::cli {

// Prepares `conversion` for the table file `path` (read once more, for its
// columns and equinox): the columns `names` appended, computed from the
// row's first radiant (ecliptic when the roles have one, else right
// ascension and declination) and first solar longitude as converted, on the
// equinox of `to`; an empty `to` becomes the table's own equinox, so that
// nothing else changes.  UsageError for an equinox that cannot be taken
// (each row's date), TableError for a column missing.
void append_sun_centred(TableConversion& conversion, const std::array<std::string, 2>& names, const std::string& path);

}  // namespace eqconv::cli
