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
//             fields is a number); a '#' before its first name is not part
//             of the name (RMS and UKMON's "# IAU No|IAU Code|...").
//   gmn       the Global Meteor Network's trajectory summary
//             (traj_summary_*.txt): a first line "# Summary generated on
//             ...", three '#' header lines (names, units, dashes), fields
//             separated by ';' and padded to fixed widths.  The rows end in
//             LF then CR (each later line begins with the CR); every byte of
//             that is kept.  J2000 by definition.
//   gmn-csv   GMN's CSV export (its data store and REST API): a csv whose
//             header begins "unique_trajectory_identifier,"; the summary's
//             columns under snake_case names, empty fields for missing
//             values.  J2000.
//   mdc       the IAU Meteor Data Center's shower lists (streamfulldata, the
//             established showers): ':' comment lines (the legend; the column
//             names separated by blanks, a name may hold a blank, then a ':'
//             ruler of tens), a ruler of units beginning with '+', then rows
//             of double-quoted, blank-padded fields separated by '|'.  Each
//             field is named by the header text above its span in the first
//             row.  Comment bytes outside ASCII are kept as they are.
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

enum class TableFormat : std::uint8_t { csv, gmn, mdc, ufoorbit, gmn_csv };

// "csv", "gmn", "mdc", "ufoorbit", "gmn-csv".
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
    // Columns read and never converted: the perihelion distance, the
    // eccentricity, the semi-major axis and the geocentric speed.  Empty:
    // the format's own, when the table has it.
    std::string q, e, a, vg;
    // Whether a converted column is named (q, e, a, vg and date are not).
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
    std::optional<std::size_t> q, e, a, vg;
    // Every column converted, in the order above.
    std::vector<std::size_t> all() const;
};

// TableReader: the data rows of a table, one at a time.
//
//   The constructor reads the start of the input (the comment and header
//   lines, the first record of a csv) and detects the format when it is not
//   given: a first line "# Summary generated on" is gmn, one beginning
//   "_Version," ufoorbit, one beginning "unique_trajectory_identifier,"
//   gmn-csv, one beginning ':' mdc, anything else csv.  A
//   format given is read as that format.  Throws FileError for an input
//   that cannot be read, TableError for a delimiter that the format does not
//   use.  `source` names the input in reports (a file name: errors in rows
//   read "SOURCE:LINE:COLUMN: ..."); source() is that name as reports show
//   it, control characters escaped as \n, \t, \r or \xHH.
//
//   Columns are found by a header name (exact, after trimming blanks and
//   quotes; gmn: the names line, mdc: the text of the names line above the
//   field in the first row) or by a 1-based number written in decimal,
//   which is taken before a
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
    // The current row's eccentricity: column `e`, or 1 - q/a where e is
    // missing and q and a are given (a != 0); empty when neither is.
    std::optional<double> eccentricity(const TableRoleColumns& columns) const;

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

namespace tables {
class TableConverter;
}

// A row of a table being converted, as an appended column's fields see it.
class TableRow {
public:
    std::uint64_t line() const;
    std::size_t field_count() const;
    // The field as read.
    TableField field(std::size_t index) const;
    // Its number as read: TableReader::number.
    std::optional<double> number(std::size_t index) const;
    // The value the conversion wrote into the column, unrounded (on the
    // equinox converted to; after a drift, the moved radiant and the solar
    // longitude moved to); number(index) for a column it did not change.
    std::optional<double> value(std::size_t index) const;

private:
    friend class tables::TableConverter;
    explicit TableRow(const tables::TableConverter& converter) : converter_(converter) {}
    const tables::TableConverter& converter_;
};

// Columns appended to every data row of a table, in the table's own style:
//   csv (and gmn-csv, ufoorbit)  ",NAME" on the header (when the table has
//                one) and ",TEXT" on each row, quoted as RFC 4180 asks when
//                the text holds the delimiter, a quote or a line break;
//   gmn          ";" and the text right-aligned in the field's width on each
//                row; the name and the unit centred on the names and units
//                lines, " ----" on the dashes line;
//   mdc          |"TEXT" padded to the field's width on each row; the name
//                on the names line above the field (in the first row), the
//                rulers of tens and units carried on past it.
// A field's width is the largest of `width`, the name and the unit, plus
// gmn's leading blank; a longer text grows its field.  Each field is
// written before the row's line end.
struct AppendedColumn {
    std::string name;
    std::string unit;       // gmn's units line ("deg", "km/s"); else unused
    std::size_t width = 0;  // of the texts, when known (gmn, mdc)
};
struct TableAppend {
    std::vector<AppendedColumn> columns;
    // Called once for each data row, after its conversion, with one empty
    // string for each column: fills in the row's texts (an empty one is an
    // empty field).  May throw BadFieldError (at a field of the row) or
    // TableError; the rows before are written.
    std::function<void(const TableRow& row, std::span<std::string> fields)> fields;
    bool empty() const { return columns.empty(); }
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
    // Columns appended to each row (after the conversion and the drift).
    TableAppend appended;
    // Keeps the converted columns as they are and appends the converted
    // values (before `appended`'s), each column named NAME_TO (its header
    // name, or its number, and `to` as written: "RAgeo_B1950").
    bool keep = false;
};

// convert_table: reads the table from `in` and writes it to `out` with the
// columns of the roles converted from `from` to `to`; every other byte is
// written as it was read.
//
//   Values: a field keeps its width, its alignment in its padding, its
//   quotes, its number of decimals (or `digits`), its leading zeros
//   ("-09.3" gives "-09.5") and its sign style: a field written with '+'
//   keeps it, one written without keeps none, and a negative field that
//   turns positive takes the style of the last positive field of its column
//   (none before any).  A value that no longer fits grows its field, never
//   into the separators.  Fields that are empty or hold None, nan, NaN, NAN
//   or ... pass untouched; a pair (or orbit) with a member missing and
//   another present is a BadFieldError.  Perihelion columns move with the
//   row's first orbit: the longitude by the change of Omega + omega, the
//   latitude by that of asin(sin i sin omega), both from the orbit as read
//   and as converted (unrounded), so that a file's own digits come back
//   from a round trip.  When `from` and `to` are the same frame (and no
//   drift or `digits` is asked), every byte of every row is kept.
//
//   Drift: with `drift`, the row's radiant and solar longitude are first
//   converted, then the radiant is moved on the equinox converted to by
//   drift_radiant, the step to_sollong - sollong taken in (-180, 180]; the
//   drift columns are rates and are used as they are (the precession turns
//   them by about 1.4 degrees a century, far below what they are known
//   to).  A row with its radiant given and its drift or solar longitude
//   missing is converted and not moved: its solar longitude stays its own,
//   and it is counted in `unmoved`.  A row without its radiant keeps its
//   solar longitude (converted).  Without a radec pair or a sollong column,
//   or with a to_sollong that is not finite or lies outside 0 to 360
//   degrees, TableError.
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
//   A gmn summary is J2000 by definition: without a record, a `from` of
//   another epoch is refused (TableError) unless `force`.
//
//   Errors: TableError (columns, epochs, formats), BadFieldError at the
//   field's FILE:LINE:COLUMN, AlreadyConvertedError, FileError.  The rows
//   before an error have been written to `out`.  Returns the counts of
//   records (lines; a csv record may span several): `converted`, the data
//   rows where a value was converted, `copied`, every other one (comments,
//   headers, rows whose values are all missing), `unmoved` (with `drift`).
ConversionCounts convert_table(ByteSource& in, ByteSink& out, const TableConversion& conversion,
                               std::string_view source);

// The same on files: `output_path` is replaced only when the whole input
// converted; `between_reads` as for convert_wqf_file in eqconv/files.hpp.
ConversionCounts convert_table_file(const std::string& input_path, const std::string& output_path,
                                    const TableConversion& conversion,
                                    const std::function<void()>& between_reads = {});

}  // namespace eqconv
