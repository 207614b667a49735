/*
 * Sets up a table conversion so that two computed angle columns are added to every row that has
 * the values for them. The table is opened here just to learn its epoch and its columns. The
 * conversion then gets a callback that holds the chosen column numbers and one shared frame, and
 * fills the two fields from a row's values when it is called.
 */
#include "sun_centred_columns.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/output_files.hpp"
#include "eqconv/sun_centred.hpp"
#include "options.hpp"
#include "table_command.hpp"

#include <charconv>
#include <memory>
#include <optional>

namespace eqconv::cli {

namespace {

// Five decimals, as GMN writes its angles (0.036" resolution).
std::string degrees(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 5);
    // to_chars writes no terminating NUL, so the end pointer marks the length.
    return std::string(buf, r.ptr);
}

}  // namespace

void append_sun_centred(TableConversion& c, const std::array<std::string, 2>& names, const std::string& path) {
    files::InputFile file(path);
    TableReader reader(file.source(), path, c.reader);
    // One frame is built for the whole table, so an equinox that changes from row to row cannot be
    // served.
    if (c.to == "date" || c.from == "date")
        throw UsageError("option '--sun-centred' takes the radiants on one equinox, not on each row's date");
    const std::optional<std::string_view> from =
        c.from.empty() ? std::nullopt : std::optional<std::string_view>(c.from);
    const Epoch own = table_epoch(reader, from, "--from");
    // Has to come before the frame is built, which parses `to`.
    if (c.to.empty()) c.to = own.text;
    const TableRoleColumns roles = reader.resolve(c.roles);
    if (roles.sollong.empty()) throw TableError(missing_column(reader, "solar longitude", "--sollong"));
    const bool ecliptic = !roles.ecliptic.empty();
    if (!ecliptic && roles.radec.empty()) throw TableError(missing_column(reader, "the radiant", "--radec' or '--ecliptic"));
    // Ecliptic columns win when both kinds of radiant are present.
    const std::array<std::size_t, 2> radiant = ecliptic ? roles.ecliptic[0] : roles.radec[0];
    const std::size_t sollong = roles.sollong[0];
    std::shared_ptr<const SunCentredFrame> frame;
    try {
        frame = std::make_shared<const SunCentredFrame>(parse_epoch(c.to));
    } catch (const EpochError& e) {
        throw UsageError(std::string("option '--sun-centred': ") + e.what());
    }
    c.appended.columns = {AppendedColumn{names[0], "deg", 9}, AppendedColumn{names[1], "deg", 9}};
    // Everything is captured by value: the reader and the roles are gone once this function
    // returns, and the shared pointer keeps the frame alive.
    c.appended.fields = [frame, ecliptic, radiant, sollong](const TableRow& row, std::span<std::string> fields) {
        const std::optional<double> lon = row.value(radiant[0]);
        const std::optional<double> lat = row.value(radiant[1]);
        const std::optional<double> sun = row.value(sollong);
        // A row without its radiant or solar longitude: empty fields.
        if (!lon || !lat || !sun) return;
        const SunCentredDirection d = ecliptic ? frame->from_ecliptic({*lon, *lat}, *sun)
                                               : frame->from_equatorial(RaDec{*lon, *lat}, *sun);
        fields[0] = degrees(d.lon_deg);
        fields[1] = degrees(d.lat_deg);
    };
}

}  // namespace eqconv::cli
