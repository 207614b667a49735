// Converting the columns of a table between the frames of two epochs, row by
// row, every byte outside the converted fields written as it was read.
#include "conversion.hpp"

#include "eqconv/frames.hpp"
#include "eqconv/instant.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/value_ranges.hpp"
#include "field_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>

namespace eqconv::tables {
namespace {

constexpr std::size_t block = 1 << 16;
using Angle = TableConverter::Angle;
constexpr std::array<Angle, 2> lon_lat = {Angle::longitude, Angle::latitude};
constexpr std::array<Angle, 3> orbit_angles = {Angle::longitude, Angle::longitude, Angle::inclination};


bool is_native(const EpochChoice& e) { return !e.per_row && e.epoch.kind == EpochKind::j2000; }

EpochChoice read_choice(std::string_view text, std::string_view what) {
    EpochChoice c;
    c.text = std::string(text);
    if (text == "date") {
        c.per_row = true;
        return c;
    }
    try {
        c.epoch = parse_epoch(text);
    } catch (const EpochError& e) {
        throw TableError("invalid epoch to convert " + std::string(what) + ": " + e.what());
    }
    return c;
}

bool same_epoch(const EpochChoice& a, const EpochChoice& b) {
    if (a.per_row || b.per_row) return a.per_row == b.per_row;
    return a.epoch.kind == b.epoch.kind && a.epoch.year == b.epoch.year &&
           a.epoch.tt_jd1 + a.epoch.tt_jd2 == b.epoch.tt_jd1 + b.epoch.tt_jd2;
}

// The mean equator and equinox of J2000 taken as a date, to try a pair of
// epochs before any row is read.
Epoch some_date() { return mean_equinox_of(Instant{2451545.0, 0.0}, "2000-01-01T12:00"); }

}  // namespace

TableConverter::TableConverter(TableReader::Impl& reader, const TableConversion& c) : reader_(reader) {
    const TableFormat format = reader.format();
    fixed_width_ = format == TableFormat::gmn || format == TableFormat::mdc;
    appended_ = c.appended;
    keep_ = c.keep;
    if (c.digits && (*c.digits < 0 || *c.digits > 15))
        throw TableError("the number of decimals must be from 0 to 15, not " + std::to_string(*c.digits));
    digits_ = c.digits;

    if (c.to.empty()) throw TableError("no epoch to convert to");
    to_ = read_choice(c.to, "to");
    const bool records_equinox = format == TableFormat::gmn || format == TableFormat::mdc;
    // GMN's data are J2000 by definition (the summary and its csv export).
    const bool j2000_data = format == TableFormat::gmn || format == TableFormat::gmn_csv;
    const std::optional<std::string>& recorded = reader.recorded_equinox();
    std::optional<EpochChoice> in_file;
    bool not_j2000 = false;
    if (recorded) {
        try {
            in_file = read_choice(*recorded, "from (recorded in the file)");
        } catch (const TableError& e) {
            throw TableError(reader.source() + ": " + e.what());
        }
    }
    if (!c.from.empty()) {
        from_ = read_choice(c.from, "from");
        if (in_file && !same_epoch(*in_file, from_) && !c.force)
            throw AlreadyConvertedError(reader.source() + " records that it was converted to the equinox " +
                                            quoted(*recorded, given_text) + ", not " + quoted(c.from, given_text) + ": refused",
                                        reader.source(), 1);
        // A summary that records no conversion is on J2000 (refused once
        // its columns are found: a file that is no summary says so first).
        not_j2000 = !in_file && format == TableFormat::gmn && !c.force && !same_epoch(from_, read_choice("J2000", "from"));
    } else if (in_file) {
        from_ = *in_file;
    } else if (records_equinox || j2000_data) {
        from_ = read_choice("J2000", "from");
    } else {
        throw TableError(reader.source() + " is a " + std::string(table_format_name(format)) +
                         " table, which does not say the equinox of its columns: name the epoch to convert from");
    }
    // Kept columns stay on the file's own equinox: no record.
    record_ = records_equinox && !c.keep;
    // An mdc legend records the equinox by its "J2000" (or an earlier
    // record); one that names none leaves nothing to rewrite, and the
    // converted file would be taken as J2000 by the next conversion.
    if (format == TableFormat::mdc && record_ && !recorded && c.from.empty() && !c.force && !is_native(to_) &&
        !reader.legend_names_equinox())
        throw TableError(reader.source() +
                         " names no equinox in its ':' lines, so the converted file could not record the one it is "
                         "on and a later conversion would precess it again: name the epoch to convert from (or "
                         "force the conversion)");
    identity_ = same_epoch(from_, to_) && !c.drift && !c.digits;
    keep_record_ = identity_ && (in_file ? same_epoch(*in_file, to_) : is_native(to_));

    drift_ = c.drift;
    if (drift_ && !std::isfinite(drift_->to_sollong))
        throw TableError("the solar longitude to move the radiants to is not a number");
    // It is written into the sollong column as it is given: one far
    // outside the circle would not fit a field.
    if (drift_ && !longitude_range.holds(drift_->to_sollong))
        throw TableError("the solar longitude to move the radiants to: " + longitude_range.sentence());
    resolve_roles(c.roles);
    if (keep_) {
        // The converted columns, appended before any other, each named by
        // its header name (or number) and the epoch converted to.
        std::vector<AppendedColumn> kept;
        const std::span<const std::string> names = reader_.names();
        for (const std::size_t column : keep_order_) {
            const std::string name = column < names.size() ? names[column] : std::to_string(column + 1);
            std::size_t width = reader_.first_row_width(column);
            if (format == TableFormat::gmn && width > 0) --width;  // its leading blank
            kept.push_back({name + "_" + to_.text, reader_.unit(column), width});
        }
        appended_.columns.insert(appended_.columns.begin(), kept.begin(), kept.end());
        keep_texts_.resize(keep_order_.size());
    }
    appended_texts_.resize(appended_.columns.size());
    if (not_j2000)
        throw TableError(reader.source() +
                         " is a GMN trajectory summary, on J2000 by definition, and records no other equinox: "
                         "converting it from " +
                         quoted(c.from, given_text) + " refused ('--force' converts it all the same)");
    per_row_ = from_.per_row || to_.per_row;
    if (per_row_ && !date_column_)
        throw TableError("converting from or to \"date\" needs the column of each row's date");
    // Every pair of epochs is tried now, so that an impossible one is
    // refused before any row is written.
    const Epoch probe = some_date();
    const Epoch& from = from_.per_row ? probe : from_.epoch;
    const Epoch& to = to_.per_row ? probe : to_.epoch;
    try {
        if (!radec_.empty()) PositionTransform(from, to);
        if (needs_ecliptic()) EclipticTransform(from, to);
    } catch (const EpochError& e) {
        throw TableError(e.what());
    }
    if (!per_row_) build(from, to);
}

bool TableConverter::needs_ecliptic() const {
    return !ecliptic_.empty() || !sollong_.empty() || !orbit_.empty();
}

void TableConverter::build(const Epoch& from, const Epoch& to) {
    if (!radec_.empty()) position_.emplace(from, to);
    if (needs_ecliptic()) ecliptic_transform_.emplace(from, to);
}

void TableConverter::resolve_roles(const TableRoles& given) {
    const TableRoleColumns found = reader_.resolve(given);
    radec_ = found.radec;
    ecliptic_ = found.ecliptic;
    sollong_ = found.sollong;
    orbit_ = found.orbit;
    perihelion_ = found.perihelion;
    date_column_ = found.date;
    std::vector<std::size_t> all = found.all();
    keep_order_ = all;
    if (drift_) {
        if (radec_.empty() || sollong_.empty())
            throw TableError(reader_.source() +
                             ": moving radiants along their drift needs a radec pair and a sollong column");
        for (std::size_t k = 0; k < 2; ++k) {
            drift_columns_[k] = reader_.column(drift_->columns[k]);
            all.push_back(drift_columns_[k]);
        }
    }
    if (all.empty() && appended_.empty()) {
        const std::string format(table_format_name(reader_.format()));
        throw TableError(reader_.source() + (reader_.format() == TableFormat::csv
                                                 ? ": a csv table has no columns converted by default"
                                                 : " has none of the columns a " + format + " table converts") +
                         ": name the columns to convert");
    }
    std::set<std::size_t> seen;
    for (const std::size_t column : all)
        if (!seen.insert(column).second)
            throw TableError("column " + std::to_string(column + 1) + " is named for more than one value");
    // A date column named that is also converted would be an angle taken
    // as a date (and the date rewritten as an angle).
    if (date_column_ && seen.contains(*date_column_) && !given.date.empty())
        throw TableError("column " + std::to_string(*date_column_ + 1) +
                         " is named both as the date and as a column to convert");
    std::size_t count = date_column_ ? *date_column_ + 1 : 0;
    for (const std::size_t column : all) count = std::max(count, column + 1);
    // Appended columns may read any field of the row.
    if (appended_.empty()) reader_.read_columns_up_to(count);
}

[[noreturn]] void TableConverter::bad_field(std::size_t column, const std::string& why) const {
    const TableField f = reader_.field(column);
    const std::string& source = reader_.source();
    throw BadFieldError(source + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + why, source,
                        f.line, static_cast<int>(f.column), static_cast<int>(f.column));
}

// The transforms of the current row: built once for fixed epochs, for each
// new date otherwise.
void TableConverter::transforms_for_row() {
    if (!per_row_ || row_built_) return;
    row_built_ = true;
    const std::string_view text = value_of(reader_.record(), reader_.slot(*date_column_));
    if (text == last_date_ && (position_ || ecliptic_transform_)) return;
    Instant t;
    try {
        if (is_placeholder(text)) bad_field(*date_column_, "the row's date is missing");
        if (const std::optional<FieldNumber> n = read_field_number(text)) {
            // A plain number is read as parse_instant reads "JD..." or
            // "MJD..." (its whole part and its fraction apart).
            char prefixed[80];
            std::string_view prefix;
            if (n->value >= 2e6)
                prefix = "JD";
            else if (n->value < 1e6)
                prefix = "MJD";
            else
                bad_field(*date_column_, "date " + quoted(text, given_text) +
                                             " is neither a Julian date (from 2000000) nor a modified one (below 1000000)");
            if (text.size() + prefix.size() > sizeof prefixed || n->exponent || n->sign)
                bad_field(*date_column_, "date " + quoted(text, given_text) + " is not a Julian date written as digits");
            std::copy(prefix.begin(), prefix.end(), prefixed);
            std::copy(text.begin(), text.end(), prefixed + prefix.size());
            t = parse_instant(std::string_view(prefixed, prefix.size() + text.size()), TimeScale::utc);
        } else {
            t = parse_instant(text, TimeScale::utc);
        }
    } catch (const EpochError& e) {
        bad_field(*date_column_, e.what());
    }
    const Epoch date = mean_equinox_of(t, text);
    build(from_.per_row ? date : from_.epoch, to_.per_row ? date : to_.epoch);
    last_date_.assign(text);
}

// Reads the numbers of a group of columns: true when all are present, false
// when all are missing; an error when some are.
template <std::size_t N>
bool TableConverter::read_group(const std::array<std::size_t, N>& columns, const std::array<Angle, N>& kinds,
                                std::array<FieldNumber, N>& values, const char* what) {
    std::size_t present = 0;
    for (std::size_t k = 0; k < N; ++k)
        if (!is_placeholder(value_of(reader_.record(), reader_.slot(columns[k])))) ++present;
    if (present == 0) return false;
    for (std::size_t k = 0; k < N; ++k) {
        const std::string_view text = value_of(reader_.record(), reader_.slot(columns[k]));
        if (present < N && is_placeholder(text))
            bad_field(columns[k], std::string(what) + ": this value is missing where the others of the row are given");
        const std::optional<FieldNumber> n = read_field_number(text);
        if (!n) bad_field(columns[k], quoted(text, given_text) + " is not a number");
        // An angle out of its range is a wrong column or a bad value, never
        // turned into a plausible one.  A longitude may carry a sign (a
        // column written from -180 to 180 names the same directions as one
        // from 0 to 360, and is written back from 0 to 360).
        static constexpr const ValueRange* ranges[] = {&signed_angle_range, &latitude_range, &incl_range};
        const ValueRange& range = *ranges[static_cast<int>(kinds[k])];
        if (!range.holds(n->value))
            bad_field(columns[k], quoted(text, given_text) + " is outside " + range.bounds());
        values[k] = *n;
        note_sign(columns[k], *n);
    }
    transforms_for_row();
    return true;
}

// A column's sign style is that of its last positive field: written with
// '+' or without.
void TableConverter::note_sign(std::size_t column, const FieldNumber& n) {
    if (n.sign == '-') return;
    if (signs_.size() <= column) signs_.resize(column + 1, Sign::unknown);
    signs_[column] = n.sign == '+' ? Sign::plus : Sign::plain;
}

std::optional<double> TableConverter::written(std::size_t column) const {
    for (const auto& [c, v] : written_)
        if (c == column) return v;
    return std::nullopt;
}

void TableConverter::put(std::size_t column, double value, const FieldNumber& old, bool wrap360) {
    written_.emplace_back(column, value);
    if (identity_ && !keep_) return;
    // A field keeps its own sign style; a negative one that turns positive
    // takes its column's.
    const bool plus = old.sign == '+' || (old.sign == '-' && column < signs_.size() && signs_[column] == Sign::plus);
    const NumberStyle style{digits_ ? *digits_ : old.decimals, old.exponent, plus, old.integer_digits};
    char number[64];
    const std::size_t n = write_number(number, value, style, wrap360);
    if (keep_) {
        // The field stays; the value goes to its appended column.
        const auto at = std::find(keep_order_.begin(), keep_order_.end(), column) - keep_order_.begin();
        keep_texts_[static_cast<std::size_t>(at)].assign(number, n);
        return;
    }
    Replacement r;
    const Slot& s = reader_.slot(column);
    const Fill fill = fill_slot(s.begin, s.end, s.value_begin, s.value_end, n, fixed_width_);
    r.begin = s.begin;
    r.end = s.end;
    r.before = fill.before;
    r.after = fill.after;
    r.length = static_cast<std::uint32_t>(n);
    std::copy(number, number + n, r.text);
    replacements_.push_back(r);
}

void TableConverter::convert_row() {
    row_built_ = false;
    replacements_.clear();
    written_.clear();
    for (std::string& t : keep_texts_) t.clear();
    unmoved_ = false;
    // With a drift, the first radiant and solar longitude are written once
    // the radiant has moved.
    std::optional<RaDec> radiant;
    std::array<FieldNumber, 2> radiant_fields;
    for (const auto& pair : radec_) {
        std::array<FieldNumber, 2> v;
        if (!read_group(pair, lon_lat, v, "right ascension and declination go together")) continue;
        const RaDec r = position_->apply({v[0].value, v[1].value});
        if (drift_ && &pair == &radec_.front()) {
            radiant = r;
            radiant_fields = v;
            continue;
        }
        put(pair[0], r.ra_deg, v[0], true);
        put(pair[1], r.dec_deg, v[1], false);
    }
    for (const auto& pair : ecliptic_) {
        std::array<FieldNumber, 2> v;
        if (!read_group(pair, lon_lat, v, "ecliptic longitude and latitude go together")) continue;
        const EclipticDirection d = ecliptic_transform_->direction({v[0].value, v[1].value});
        put(pair[0], d.lon_deg, v[0], true);
        put(pair[1], d.lat_deg, v[1], false);
    }
    std::optional<double> sollong;
    FieldNumber sollong_field;
    for (const std::size_t column : sollong_) {
        std::array<FieldNumber, 1> v;
        if (!read_group(std::array<std::size_t, 1>{column}, std::array<Angle, 1>{Angle::longitude}, v, "")) continue;
        const double converted = ecliptic_transform_->solar_longitude(v[0].value);
        if (drift_ && column == sollong_.front()) {
            sollong = converted;
            sollong_field = v[0];
            continue;
        }
        put(column, converted, v[0], true);
    }
    if (drift_) move_radiant(radiant, radiant_fields, sollong, sollong_field);
    std::optional<OrbitAngles> first_orbit, first_read;
    for (const auto& triple : orbit_) {
        std::array<FieldNumber, 3> v;
        if (!read_group(triple, orbit_angles, v, "the orbit's omega, node and inclination go together")) continue;
        const OrbitAngles read{v[0].value, v[1].value, v[2].value};
        const OrbitAngles o = ecliptic_transform_->elements(read);
        if (!first_orbit) {
            first_orbit = o;
            first_read = read;
        }
        put(triple[0], o.omega_deg, v[0], true);
        put(triple[1], o.node_deg, v[1], true);
        put(triple[2], o.incl_deg, v[2], false);
    }
    for (const auto& pair : perihelion_) {
        std::array<FieldNumber, 2> v;
        if (!read_group(pair, lon_lat, v, "the longitude and latitude of perihelion go together")) continue;
        if (!first_orbit) bad_field(pair[0], "the perihelion moves with the row's orbit, which is missing");
        // The change of the perihelion's longitude Omega + omega and latitude
        // asin(sin i sin omega) from the orbit as read to the orbit
        // converted, added to the row's own values: the file's digits come
        // back from a round trip, where values recomputed from the rounded
        // omega, Omega, i would not.
        const PerihelionDirection before = perihelion_direction(*first_read);
        const PerihelionDirection after = perihelion_direction(*first_orbit);
        const double lon = v[0].value + std::remainder(after.lon_deg - before.lon_deg, 360.0);
        const double lat = std::clamp(v[1].value + (after.lat_deg - before.lat_deg), -90.0, 90.0);
        put(pair[0], lon < 0.0 ? lon + 360.0 : (lon >= 360.0 ? lon - 360.0 : lon), v[0], true);
        put(pair[1], lat, v[1], false);
    }
}

// The row's radiant, converted, moved along its drift from the row's solar
// longitude, converted, to the one asked; the solar longitude rewritten to
// it.  A row without its radiant keeps its solar longitude.
void TableConverter::move_radiant(const std::optional<RaDec>& radiant, const std::array<FieldNumber, 2>& radiant_fields,
                                  const std::optional<double>& sollong, const FieldNumber& sollong_field) {
    if (!radiant) {
        if (sollong) put(sollong_.front(), *sollong, sollong_field, true);
        return;
    }
    // A row without its drift (or solar longitude) is converted and kept
    // where it is, and counted.
    bool drift_given = sollong.has_value();
    for (std::size_t k = 0; k < 2; ++k)
        drift_given = drift_given && !is_placeholder(value_of(reader_.record(), reader_.slot(drift_columns_[k])));
    if (!drift_given) {
        unmoved_ = true;
        put(radec_.front()[0], radiant->ra_deg, radiant_fields[0], true);
        put(radec_.front()[1], radiant->dec_deg, radiant_fields[1], false);
        if (sollong) put(sollong_.front(), *sollong, sollong_field, true);
        return;
    }
    std::array<double, 2> rate{};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string_view text = value_of(reader_.record(), reader_.slot(drift_columns_[k]));
        const std::optional<FieldNumber> n = read_field_number(text);
        if (!n) bad_field(drift_columns_[k], quoted(text, given_text) + " is not a number");
        if (!drift_rate_range.holds(n->value))
            bad_field(drift_columns_[k], quoted(text, given_text) + ": " + drift_rate_range.sentence());
        rate[k] = n->value;
    }
    const RaDec moved = drift_radiant(*radiant, rate[0], rate[1], drift_->unit, *sollong, drift_->to_sollong);
    put(radec_.front()[0], moved.ra_deg, radiant_fields[0], true);
    put(radec_.front()[1], moved.dec_deg, radiant_fields[1], false);
    // The solar longitude moved to is written with the decimals it needs
    // (up to 6), also in a field written with fewer.
    FieldNumber target = sollong_field;
    while (target.decimals < 6) {
        const double scaled = drift_->to_sollong * std::pow(10.0, target.decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6) break;
        ++target.decimals;
    }
    put(sollong_.front(), drift_->to_sollong, target, true);
}

// Rows are gathered into one buffer and handed to the sink in blocks.
void TableConverter::write_row(ByteSink& out) {
    const std::string_view text = reader_.record().text;
    std::sort(replacements_.begin(), replacements_.end(),
              [](const Replacement& a, const Replacement& b) { return a.begin < b.begin; });
    std::size_t at = 0;
    for (const Replacement& r : replacements_) {
        pending_.append(text.substr(at, r.begin - at));
        pending_.append(r.before, ' ');
        pending_.append(r.text, r.length);
        pending_.append(r.after, ' ');
        at = r.end;
    }
    if (appended_.empty()) {
        pending_.append(text.substr(at));
    } else {
        const std::uint32_t end = reader_.record().content_end;
        pending_.append(text.substr(at, end - at));
        append_fields(pending_);
        pending_.append(text.substr(end));
    }
    if (pending_.size() >= block) flush(out);
}

void TableConverter::flush(ByteSink& out) {
    out.write(pending_);
    pending_.clear();
}

// The equinox record in a line kept as it is: the end of a gmn file's first
// line; "J2000" (or an earlier record) in an mdc legend line.  The header's
// lines gain the appended columns.
void TableConverter::write_kept() {
    const Record& r = reader_.record();
    const std::string_view content = r.content();
    const std::string_view text = r.text;
    const bool native = is_native(to_);
    const TableReader::Impl::HeaderLine header = appended_.empty() ? TableReader::Impl::HeaderLine::none
                                                                   : reader_.header_line();
    std::string line(content);
    bool changed = false;
    std::size_t length = 0;
    std::string_view epoch;
    if (record_ && !keep_record_ && reader_.format() == TableFormat::gmn && r.line == 1) {
        // The record replaces an earlier one where it stands (words after
        // it are kept), or ends the line.
        const std::size_t at = find_equinox_record(line, length, epoch);
        if (at == std::string::npos) {
            if (!native) line += " " + equinox_record(to_.text);
        } else if (!native) {
            line.replace(at, length, equinox_record(to_.text));
        } else {
            std::size_t from = at;
            while (from > 0 && line[from - 1] == ' ') --from;
            line.erase(from, at + length - from);
        }
        changed = true;
    }
    if (record_ && !keep_record_ && reader_.format() == TableFormat::mdc && content.starts_with(':')) {
        const std::string replacement = native ? "J2000" : equinox_record(to_.text);
        for (std::size_t from = 0;;) {
            const std::size_t found = find_equinox_record(std::string_view(line).substr(from), length, epoch);
            if (found == std::string::npos) break;
            line.replace(from + found, length, replacement);
            from += found + replacement.size();
            changed = true;
        }
        for (std::size_t from = 0; replacement != "J2000";) {
            const std::size_t found = find_j2000_word(line, from);
            if (found == std::string::npos) break;
            line.replace(found, 5, replacement);
            from = found + replacement.size();
            changed = true;
        }
    }
    if (header != TableReader::Impl::HeaderLine::none) {
        extend_header(line, header);
        changed = true;
    }
    if (!changed) {
        pending_.append(text);
        return;
    }
    pending_.append(text.substr(0, r.content_begin));
    pending_.append(line);
    pending_.append(text.substr(r.content_end));
}

namespace {

// A csv field as RFC 4180 writes it: quoted, quotes doubled, when it holds
// the delimiter, a quote or a line break.
void append_csv_field(std::string& to, std::string_view text, char delimiter) {
    if (text.find_first_of(std::string{delimiter, '"', '\n', '\r'}) == std::string_view::npos) {
        to.append(text);
        return;
    }
    to.push_back('"');
    for (const char c : text) {
        if (c == '"') to.push_back('"');
        to.push_back(c);
    }
    to.push_back('"');
}

void append_padded(std::string& to, std::string_view text, std::size_t width, bool right) {
    const std::size_t spare = text.size() < width ? width - text.size() : 0;
    if (right) to.append(spare, ' ');
    to.append(text);
    if (!right) to.append(spare, ' ');
}

void append_centred(std::string& to, std::string_view text, std::size_t width) {
    const std::size_t spare = text.size() < width ? width - text.size() : 0;
    to.append(spare - spare / 2, ' ');
    to.append(text);
    to.append(spare / 2, ' ');
}

// A ruler of units carried on to `end` bytes: each digit one more than the
// one before it, as the ruler counts.
void extend_units_ruler(std::string& line, std::size_t end) {
    while (line.size() < end) {
        const char last = line.empty() ? '0' : line.back();
        line.push_back(last >= '0' && last <= '8' ? static_cast<char>(last + 1) : '0');
    }
}

// A ruler of tens carried on up to `end` bytes: its last number plus 10
// ending 10 bytes after it, and so on.
void extend_tens_ruler(std::string& line, std::size_t end) {
    std::size_t stop = line.find_last_of("0123456789");
    if (stop == std::string::npos) return;
    ++stop;
    std::size_t start = stop;
    while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') --start;
    // A ruler counts columns: a number past a billion is none.
    if (stop - start > 9) return;
    long number = std::strtol(line.c_str() + start, nullptr, 10);
    line.erase(stop);
    while (stop + 10 <= end) {
        number += 10;
        stop += 10;
        const std::string digits = std::to_string(number);
        const std::size_t at = stop >= digits.size() ? stop - digits.size() : 0;
        line.append(at > line.size() ? at - line.size() : 1, ' ');
        line.append(digits);
    }
}

}  // namespace

// The width of appended column k's field: its texts', its name's and its
// unit's, whichever is widest (gmn's leading blank apart).
std::size_t TableConverter::appended_width(std::size_t k) const {
    const AppendedColumn& c = appended_.columns[k];
    std::size_t width = std::max(c.width, c.name.size());
    if (reader_.format() == TableFormat::gmn) width = std::max(width, c.unit.size());
    return width;
}

void TableConverter::extend_header(std::string& line, TableReader::Impl::HeaderLine kind) {
    using HeaderLine = TableReader::Impl::HeaderLine;
    const TableFormat format = reader_.format();
    if (format == TableFormat::gmn) {
        for (std::size_t k = 0; k < appended_.columns.size(); ++k) {
            const std::size_t width = appended_width(k) + 1;
            if (kind == HeaderLine::names) {
                line.push_back(';');
                append_centred(line, appended_.columns[k].name, width);
            } else if (kind == HeaderLine::units) {
                line.push_back(';');
                append_centred(line, appended_.columns[k].unit, width);
            } else if (kind == HeaderLine::dashes) {
                line.append("; ");
                line.append(width - 1, '-');
            }
        }
        return;
    }
    if (format == TableFormat::mdc) {
        // The first row's fields end at `end`; each appended one is |"...".
        std::size_t end = reader_.first_row_length();
        for (std::size_t k = 0; k < appended_.columns.size(); ++k) {
            const std::size_t value = end + 2;
            end = value + appended_width(k) + 1;
            if (kind == HeaderLine::names) {
                while (!line.empty() && line.back() == ' ' && line.size() > value) line.pop_back();
                line.append(line.size() < value ? value - line.size() : 1, ' ');
                line.append(appended_.columns[k].name);
            }
        }
        if (kind == HeaderLine::tens_ruler) extend_tens_ruler(line, end);
        if (kind == HeaderLine::units_ruler) extend_units_ruler(line, end);
        return;
    }
    if (kind != HeaderLine::names) return;
    for (const AppendedColumn& c : appended_.columns) {
        line.push_back(reader_.layout().delimiter);
        append_csv_field(line, c.name, reader_.layout().delimiter);
    }
}

// The appended columns' fields of the current row, at the end of `line`.
void TableConverter::append_fields(std::string& line) {
    for (std::string& t : appended_texts_) t.clear();
    std::copy(keep_texts_.begin(), keep_texts_.end(), appended_texts_.begin());
    if (appended_.fields) appended_.fields(TableRow(*this), std::span(appended_texts_).subspan(keep_texts_.size()));
    const TableFormat format = reader_.format();
    for (std::size_t k = 0; k < appended_texts_.size(); ++k) {
        const std::string& text = appended_texts_[k];
        if (format == TableFormat::gmn) {
            line.push_back(';');
            append_padded(line, text, appended_width(k) + 1, true);
        } else if (format == TableFormat::mdc) {
            line.append("|\"");
            append_padded(line, text, appended_width(k), false);
            line.push_back('"');
        } else {
            line.push_back(reader_.layout().delimiter);
            append_csv_field(line, text, reader_.layout().delimiter);
        }
    }
}

ConversionCounts TableConverter::run(ByteSink& out) {
    ConversionCounts counts;
    try {
        while (reader_.next_record()) {
            ++counts.lines;
            if (!reader_.is_data()) {
                write_kept();
                ++counts.copied;
                continue;
            }
            convert_row();
            ++(replacements_.empty() && written_.empty() && appended_.empty() ? counts.copied : counts.converted);
            counts.unmoved += unmoved_ ? 1 : 0;
            write_row(out);
        }
    } catch (const Error&) {
        // The rows before a bad one are written.
        flush(out);
        throw;
    }
    flush(out);
    return counts;
}

}  // namespace eqconv::tables

namespace eqconv {

std::uint64_t TableRow::line() const { return converter_.reader().record().line; }
std::size_t TableRow::field_count() const { return converter_.reader().slots().size(); }
TableField TableRow::field(std::size_t index) const { return converter_.reader().field(index); }
std::optional<double> TableRow::number(std::size_t index) const { return converter_.reader().number(index); }
std::optional<double> TableRow::value(std::size_t index) const {
    if (const std::optional<double> v = converter_.written(index)) return v;
    return number(index);
}

}  // namespace eqconv
