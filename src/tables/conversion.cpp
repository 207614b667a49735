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
    signed_columns_have_plus_ = format == TableFormat::gmn;
    if (c.digits && (*c.digits < 0 || *c.digits > 15))
        throw TableError("the number of decimals must be from 0 to 15, not " + std::to_string(*c.digits));
    digits_ = c.digits;

    if (c.to.empty()) throw TableError("no epoch to convert to");
    to_ = read_choice(c.to, "to");
    const bool records_equinox = format == TableFormat::gmn || format == TableFormat::mdc;
    const std::optional<std::string>& recorded = reader.recorded_equinox();
    std::optional<EpochChoice> in_file;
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
    } else if (in_file) {
        from_ = *in_file;
    } else if (records_equinox) {
        from_ = read_choice("J2000", "from");
    } else {
        throw TableError(reader.source() + " is a " + std::string(table_format_name(format)) +
                         " table, which does not say the equinox of its columns: name the epoch to convert from");
    }
    record_ = records_equinox;
    // An mdc legend records the equinox by its "J2000" (or an earlier
    // record); one that names none leaves nothing to rewrite, and the
    // converted file would be taken as J2000 by the next conversion.
    if (format == TableFormat::mdc && !recorded && c.from.empty() && !c.force && !is_native(to_) &&
        !reader.legend_names_equinox())
        throw TableError(reader.source() +
                         " names no equinox in its ':' lines, so the converted file could not record the one it is "
                         "on and a later conversion would precess it again: name the epoch to convert from (or "
                         "force the conversion)");

    drift_ = c.drift;
    if (drift_ && !std::isfinite(drift_->to_sollong))
        throw TableError("the solar longitude to move the radiants to is not a number");
    // It is written into the sollong column as it is given: one far
    // outside the circle would not fit a field.
    if (drift_ && !longitude_range.holds(drift_->to_sollong))
        throw TableError("the solar longitude to move the radiants to: " + longitude_range.sentence());
    resolve_roles(c.roles);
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
    if (drift_) {
        if (radec_.empty() || sollong_.empty())
            throw TableError(reader_.source() +
                             ": moving radiants along their drift needs a radec pair and a sollong column");
        for (std::size_t k = 0; k < 2; ++k) {
            drift_columns_[k] = reader_.column(drift_->columns[k]);
            all.push_back(drift_columns_[k]);
        }
    }
    if (all.empty()) {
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
    // A date read from a column that is also converted would be an angle
    // taken as a date (and the date rewritten as an angle).
    if (date_column_ && seen.contains(*date_column_) && (from_.per_row || to_.per_row || !given.date.empty()))
        throw TableError("column " + std::to_string(*date_column_ + 1) +
                         " is named both as the date and as a column to convert");
    std::size_t count = date_column_ ? *date_column_ + 1 : 0;
    for (const std::size_t column : all) count = std::max(count, column + 1);
    reader_.read_columns_up_to(count);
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
            bad_field(columns[k], quoted(text, given_text) + " is outside " + (range.range + 5));
        values[k] = *n;
        if (n->sign == '+' || (signed_columns_have_plus_ && n->sign == '-')) mark_plus(columns[k]);
    }
    transforms_for_row();
    return true;
}

void TableConverter::mark_plus(std::size_t column) {
    if (plus_.size() <= column) plus_.resize(column + 1, false);
    plus_[column] = true;
}

void TableConverter::put(std::size_t column, double value, const FieldNumber& old, bool wrap360) {
    Replacement r;
    const Slot& s = reader_.slot(column);
    const NumberStyle style{digits_ ? *digits_ : old.decimals, old.exponent,
                            column < plus_.size() && plus_[column]};
    char number[64];
    const std::size_t n = write_number(number, value, style, wrap360);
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
    std::optional<OrbitAngles> first_orbit;
    for (const auto& triple : orbit_) {
        std::array<FieldNumber, 3> v;
        if (!read_group(triple, orbit_angles, v, "the orbit's omega, node and inclination go together")) continue;
        const OrbitAngles o = ecliptic_transform_->elements({v[0].value, v[1].value, v[2].value});
        if (!first_orbit) first_orbit = o;
        put(triple[0], o.omega_deg, v[0], true);
        put(triple[1], o.node_deg, v[1], true);
        put(triple[2], o.incl_deg, v[2], false);
    }
    for (const auto& pair : perihelion_) {
        std::array<FieldNumber, 2> v;
        if (!read_group(pair, lon_lat, v, "the longitude and latitude of perihelion go together")) continue;
        if (!first_orbit) bad_field(pair[0], "the perihelion is recomputed from the row's orbit, which is missing");
        const PerihelionDirection p = perihelion_direction(*first_orbit);
        put(pair[0], p.lon_deg, v[0], true);
        put(pair[1], p.lat_deg, v[1], false);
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
    if (!sollong)
        bad_field(sollong_.front(), "the solar longitude is missing where the row's radiant is given: the radiant "
                                    "cannot be moved along its drift");
    std::array<double, 2> rate{};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string_view text = value_of(reader_.record(), reader_.slot(drift_columns_[k]));
        if (is_placeholder(text))
            bad_field(drift_columns_[k], "the drift is missing where the row's radiant is given: the radiant cannot "
                                         "be moved along it");
        const std::optional<FieldNumber> n = read_field_number(text);
        if (!n) bad_field(drift_columns_[k], quoted(text, given_text) + " is not a number");
        if (!drift_rate_range.holds(n->value))
            bad_field(drift_columns_[k], quoted(text, given_text) + ": " + drift_rate_range.sentence());
        rate[k] = n->value;
    }
    const RaDec moved = drift_radiant(*radiant, rate[0], rate[1], drift_->unit, *sollong, drift_->to_sollong);
    put(radec_.front()[0], moved.ra_deg, radiant_fields[0], true);
    put(radec_.front()[1], moved.dec_deg, radiant_fields[1], false);
    put(sollong_.front(), drift_->to_sollong, sollong_field, true);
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
    pending_.append(text.substr(at));
    if (pending_.size() >= block) flush(out);
}

void TableConverter::flush(ByteSink& out) {
    out.write(pending_);
    pending_.clear();
}

// The equinox record in a line kept as it is: the end of a gmn file's first
// line; "J2000" (or an earlier record) in an mdc legend line.
void TableConverter::write_kept() {
    const Record& r = reader_.record();
    const std::string_view content = r.content();
    const std::string_view text = r.text;
    const bool native = is_native(to_);
    std::size_t length = 0;
    std::string_view epoch;
    if (record_ && reader_.format() == TableFormat::gmn && r.line == 1) {
        // The record replaces an earlier one where it stands (words after
        // it are kept), or ends the line.
        std::string line(content);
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
        pending_.append(text.substr(0, r.content_begin));
        pending_.append(line);
        pending_.append(text.substr(r.content_end));
        return;
    }
    if (record_ && reader_.format() == TableFormat::mdc && content.starts_with(':')) {
        std::string line(content);
        const std::string replacement = native ? "J2000" : equinox_record(to_.text);
        bool changed = false;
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
        if (changed) {
            pending_.append(text.substr(0, r.content_begin));
            pending_.append(line);
            pending_.append(text.substr(r.content_end));
            return;
        }
    }
    pending_.append(text);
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
            ++(replacements_.empty() ? counts.copied : counts.converted);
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
