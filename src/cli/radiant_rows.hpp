// The rows of meteor tables as the picture commands (map, activity) take
// them: each row's solar longitude, radiant and velocity brought to one
// equinox, and its shower code, whatever the table's own equinox.
#pragma once

#include "eqconv/sky_pictures.hpp"
#include "eqconv/tables.hpp"
#include "options.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eqconv::cli {

struct RadiantRowOptions {
    TableReaderOptions reader;
    TableRoles roles;                        // --radec, --ecliptic, --sollong as named
    std::optional<std::string_view> from;    // --from: the equinox of every input
    std::optional<std::string> vg_column;    // --vg
    std::optional<std::string> code_column;  // --code
    bool radiant = true;                     // the radiant is needed (map), or only the solar longitude (activity)
    bool vg = false;                         // the velocity is needed (a map coloured by Vg)
    MapFrame frame = MapFrame::sun_centred;
    Epoch to;                                // the equinox of an ecliptic or equatorial map
};

// One row: the solar longitude on J2000 (degrees), the radiant in the
// frame asked (sun-centred: lambda - lambda_sun and beta on J2000; ecliptic
// or equatorial on `to`), the velocity (NaN without one) and the shower
// code ("" for a sporadic: an empty code, "...", or no code column).
struct RadiantRow {
    double sollong;
    double lon;
    double lat;
    double vg;
    std::string_view code;
};

struct RadiantRowsRead {
    std::uint64_t used = 0;
    std::uint64_t skipped = 0;  // a value needed missing
    bool codes = false;         // every input had a code column
};

// Reads each input (the operands; none, or '-', is standard input) and
// hands each row with the values needed to `row`; rows with one missing are
// skipped, counted, and reported on standard error ("eqconv: FILE: N rows
// skipped: ..."), each input's equinox as the table command finds it
// (table_epoch).  The default columns are the format's (table_default_roles)
// with, for gmn, Vgeo and the code column (the second of its two "IAU"
// columns: IAU No, IAU code); for mdc Vg and Code; for ufoorbit _vg.
// Errors: TableError for a column missing, BadFieldError for a value that
// is not a number or out of its range, at FILE:LINE:COLUMN.
RadiantRowsRead read_radiant_rows(std::span<const std::string_view> inputs, const RadiantRowOptions& options,
                                  const std::function<void(const RadiantRow&)>& row);

// The options the two commands share, for their tables of options.
inline constexpr Option code_column_option{"code", 0, "COL", "the shower code of each row (gmn: IAU code,\n"
                                                            "  mdc: Code); '...' or empty is sporadic"};
inline constexpr Option vg_column_option{"vg", 0, "COL", "the geocentric velocity, km/s (gmn: Vgeo,\n"
                                                        "  mdc: Vg, ufoorbit: _vg)"};

inline constexpr Option picture_from_option{"from", 0, "EPOCH", "the equinox of the tables: needed for csv and\n"
                                                               "  ufoorbit; gmn and mdc default to the one recorded\n"
                                                               "  by 'eqconv table', else J2000"};
inline constexpr Option picture_format_option{"format", 0, "FORMAT", "auto (the default), csv, gmn, mdc or ufoorbit"};

// The options of `parsed` that say how rows are read (--format,
// --delimiter, --radec, --ecliptic, --sollong, --from, --vg, --code).
RadiantRowOptions radiant_row_options(const ParsedArguments& parsed);

// "-o FILE": the picture written to FILE through an output that replaces
// it only when complete (or to standard output: none, or '-'); `inputs`
// may not name it.  `write` writes the picture to the sink.
void write_picture(const ParsedArguments& parsed, const std::function<void(ByteSink&)>& write);

}  // namespace eqconv::cli
