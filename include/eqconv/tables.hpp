// eqconv/tables.hpp: the tables meteor astronomers keep, read row by row and
// converted between the frames of two epochs.
//
// Formats:
//   csv       RFC 4180: fields separated by one delimiter (',' ';' tab '|',
//             detected from the first record or given), quoted fields with
//             doubled quotes, delimiters and line breaks inside, CR LF or LF
//             line ends, a UTF-8 byte order mark kept where it stands.  A
//             first record is a header when the fields of the columns used
//             are not numbers (when no column is used: when none of its
//             fields is a number).
//   gmn       the Global Meteor Network's trajectory summary
//             (traj_summary_*.txt): a first line "# Summary generated on
//             ...", '#' header lines (names, units, dashes), fields separated
//             by ';' and padded to fixed widths.  The rows end in LF then CR
//             (each later line begins with the CR); every byte of that is
//             kept.
//   mdc       the IAU Meteor Data Center's shower list (streamfulldata): ':'
//             comment lines (the legend, the column names separated by '|'),
//             a ruler line beginning with '+', then rows of double-quoted,
//             blank-padded fields separated by '|'.  Comment bytes outside
//             ASCII (Latin-1) are kept as they are.
//   ufoorbit  UFOOrbit's CSV (SonotaCo, EDMOND, UKMON): a header line
//             "_Version,_#,_localtime,_mjd,_sol,..." and comma-separated rows.
//
// Everything streams: a reader holds one record (and, before the first row,
// the comment and header lines) in memory, whatever the length of the input.
#pragma once

#include "eqconv/drift.hpp"
#include "eqconv/epoch.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/files.hpp"
#include "eqconv/streams.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv {

enum class TableFormat : std::uint8_t { csv, gmn, mdc, ufoorbit };

// "csv", "gmn", "mdc", "ufoorbit".
std::string_view table_format_name(TableFormat format);
// The format of one of those names; empty for any other text.
std::optional<TableFormat> table_format_named(std::string_view name);

// A table that cannot be used as asked: a column named that it does not
// have, a format it does not hold, an epoch missing.  what() is a complete
// one-line report.
class TableError : public Error {
public:
    using Error::Error;
};

// One field of a row.  `text` is the value: inside its quotes, without the
// blanks that pad it; `line` and `column` (bytes, from 1) where it starts in
// the input (where its slot starts when it is empty).
struct TableField {
    std::string_view text;
    std::uint64_t line = 0;
    std::uint32_t column = 0;
};

struct TableReaderOptions {
    std::optional<TableFormat> format;  // empty: detected from the content
    char delimiter = 0;                 // csv only; 0: detected
    // The longest record read, in bytes (line end included); a longer one
    // is a BadFieldError naming its line.  64 MiB by default.
    std::size_t max_record = std::size_t{64} << 20;
};

// The columns of a conversion, each named by header name or 1-based number.
struct TableRoles {
    std::vector<std::array<std::string, 2>> radec;       // right ascension, declination
    std::vector<std::array<std::string, 2>> ecliptic;    // ecliptic longitude, latitude
    std::vector<std::string> sollong;                    // solar longitudes
    std::vector<std::array<std::string, 3>> orbit;       // omega (peri), Omega (node), i
    std::vector<std::array<std::string, 2>> perihelion;  // longitude and latitude of perihelion
    std::string date;                                    // the date of each row, when an epoch is "date"
    bool empty() const {
        return radec.empty() && ecliptic.empty() && sollong.empty() && orbit.empty() && perihelion.empty();
    }
};

// The columns a format converts when none are named: gmn, mdc and ufoorbit
// as their producers name them; csv none.
TableRoles table_default_roles(TableFormat format);

// The same columns found in a table: 0-based indices.
struct TableRoleColumns {
    std::vector<std::array<std::size_t, 2>> radec;
    std::vector<std::array<std::size_t, 2>> ecliptic;
    std::vector<std::size_t> sollong;
    std::vector<std::array<std::size_t, 3>> orbit;
    std::vector<std::array<std::size_t, 2>> perihelion;
    std::optional<std::size_t> date;
    // Every column of the roles but the date, in the order above.
    std::vector<std::size_t> all() const;
};

// TableReader: the data rows of a table, one at a time.
//
//   The constructor reads the start of the input (the comment and header
//   lines, the first record of a csv) and detects the format when it is not
//   given: a first line "# Summary generated on" is gmn, one beginning
//   "_Version," ufoorbit, one beginning ':' mdc, anything else csv.  A
//   format given is read as that format.  Throws FileError for an input
//   that cannot be read, TableError for a delimiter that the format does not
//   use.  `source` names the input in reports (a file name: errors in rows
//   read "SOURCE:LINE:COLUMN: ..."); source() is that name as reports show
//   it, control characters escaped as \n, \t, \r or \xHH.
//
//   Columns are found by a header name (exact, after trimming blanks and
//   quotes; gmn: the names line, mdc: the ':' line of names separated by
//   '|') or by a 1-based number written in decimal, which is taken before a
//   name; column() throws TableError for a name the header does not hold
//   and for a name it holds more than once.  A row without the column is an
//   error when the field is asked for.
//
//   next() moves to the next data row (comment, header and blank lines are
//   skipped) and returns false at the end; the fields stay valid until the
//   next call.  A row shorter than a column asked for is a BadFieldError at
//   the row's last byte.
class TableReader {
public:
    TableReader(ByteSource& in, std::string source, const TableReaderOptions& options = {});
    ~TableReader();
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    TableFormat format() const;
    char delimiter() const;
    const std::string& source() const;
    // The header's names, in column order; empty when the table has none.
    std::span<const std::string> column_names() const;
    // The 0-based index of a column named by header name or number.
    std::size_t column(std::string_view name_or_number) const;
    // For a csv whose first record may be a header: decides it by the
    // fields of these columns (a header when none is a number).  Called
    // before the first next(); without it the first record of a csv is a
    // header when none of its fields is a number.
    void decide_header(std::span<const std::size_t> columns);
    // The columns of `roles`; with no role named (roles.empty()), the
    // format's own (table_default_roles) that the table has.  A date not
    // named is the format's date column when the table has it.  Decides a
    // csv's header by the columns found (decide_header).  Throws TableError
    // for a column named that the table does not have, and for perihelion
    // columns without an orbit.  Call it before the first next().
    TableRoleColumns resolve(const TableRoles& roles);

    bool next();
    std::size_t field_count() const;
    // Field `index` of the current row; a BadFieldError at the row's end
    // when the row has no such field.
    TableField field(std::size_t index) const;
    // The line where the current row starts.
    std::uint64_t line() const;
    // The number in field `index` of the current row; empty for a missing
    // value (empty, None, nan, NaN, NAN or ..., as convert_table keeps
    // them).  Any other text that is not a decimal number is a
    // BadFieldError at the field: "SOURCE:LINE:COLUMN: "x" is not a number".
    std::optional<double> number(std::size_t index) const;
    // The equinox a gmn or mdc file records from an earlier conversion, as
    // it was written ("B1950", "date"); empty when it records none.  Known
    // once the reader is made.
    std::optional<std::string> recorded_equinox() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A radiant moved along its drift to one solar longitude (drift_radiant in
// eqconv/drift.hpp): the columns of the drift in right ascension and in
// declination (header name or 1-based number), their unit, and the solar
// longitude wanted, degrees on the equinox converted to.
struct TableDrift {
    std::array<std::string, 2> columns;
    DriftUnit unit = DriftUnit::per_day;
    double to_sollong = 0.0;
};

struct TableConversion {
    TableReaderOptions reader;
    // Epochs as written: every form of parse_epoch (eqconv/epoch.hpp), or
    // "date": the mean equator and equinox of each row's own date, read from
    // the `date` column.  An empty `from` takes the equinox recorded in the
    // file, else the format's own (J2000 for gmn and mdc); csv and ufoorbit
    // have none and need it.
    std::string from;
    std::string to;
    // Empty (no role at all, and no date): the format's default roles.
    TableRoles roles;
    // Decimals written; empty: each field keeps its own.
    std::optional<int> digits;
    // Converts a gmn or mdc file whose recorded equinox contradicts `from`.
    bool force = false;
    // Each row's radiant (the first radec pair) moved along its drift from
    // the row's solar longitude (the first sollong column) to
    // `drift->to_sollong`, after the conversion; the sollong column then
    // holds to_sollong.
    std::optional<TableDrift> drift;
};

// convert_table: reads the table from `in` and writes it to `out` with the
// columns of the roles converted from `from` to `to`; every other byte is
// written as it was read.
//
//   Values: a field keeps its width, its alignment in its padding, its
//   quotes and its number of decimals (or `digits`); a column where a '+'
//   stands (and every signed column of a gmn file) writes positive values
//   with '+'; a value that no longer fits grows its field, never into the
//   separators.  Fields that are empty or hold None, nan, NaN, NAN or ...
//   pass untouched; a pair (or orbit) with a member missing and another
//   present is a BadFieldError.  Perihelion columns are recomputed from the
//   row's first orbit after conversion: longitude Omega + omega (mod 360),
//   latitude asin(sin i sin omega).
//
//   Drift: with `drift`, the row's radiant and solar longitude are first
//   converted, then the radiant is moved on the equinox converted to by
//   drift_radiant, the step to_sollong - sollong taken in (-180, 180]; the
//   drift columns are rates and are used as they are (the precession turns
//   them by about 1.4 degrees a century, far below what they are known
//   to).  A row with its radiant given and its drift or solar longitude
//   missing is a BadFieldError at the missing field; a row without its
//   radiant keeps its solar longitude (converted).  Without a radec pair or
//   a sollong column, or with a to_sollong that is not finite or lies
//   outside 0 to 360 degrees, TableError.
//
//   Dates: the `date` column holds a Julian date (a number from 2,000,000),
//   a modified Julian date (a number below 1,000,000), or a date and time
//   as eqconv/instant.hpp's parse_instant reads them; all in UTC, turned into
//   TT with ERFA's leap seconds.
//
//   The equinox record: a gmn or mdc file converted to anything but J2000
//   says so, "[eqconv: equinox EPOCH]" with EPOCH as `to` was written, at
//   the end of a gmn file's first line and in place of "J2000" in the lines
//   of an mdc legend that name it; converted to J2000 the file gets its own
//   text back.  A recorded equinox is the default `from`; a `from` that
//   names another epoch is refused (AlreadyConvertedError) unless `force`.
//
//   Errors: TableError (columns, epochs, formats), BadFieldError at the
//   field's FILE:LINE:COLUMN, AlreadyConvertedError, FileError.  The rows
//   before an error have been written to `out`.  Returns the counts of
//   records (lines; a csv record may span several): `converted`, the data
//   rows where a value was converted, `copied`, every other one (comments,
//   headers, rows whose values are all missing).
ConversionCounts convert_table(ByteSource& in, ByteSink& out, const TableConversion& conversion,
                               std::string_view source);

// The same on files: `output_path` is replaced only when the whole input
// converted; `between_reads` as for convert_wqf_file in eqconv/files.hpp.
ConversionCounts convert_table_file(const std::string& input_path, const std::string& output_path,
                                    const TableConversion& conversion,
                                    const std::function<void()>& between_reads = {});

}  // namespace eqconv
