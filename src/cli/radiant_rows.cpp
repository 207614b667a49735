/*
 * Reads meteor table rows, converts them to the frame of a picture and hands them one by one to a
 * callback; it also writes the finished picture. read_radiant_rows() runs read_input() on each
 * input in turn. That function settles the equinox, the columns and the header before it builds a
 * RadiantFrame, then loops over the rows, skipping incomplete ones and checking ranges before any
 * conversion. radiant_row_options() prepares the options from the command line, and
 * write_picture() sends the result to standard output or to a file that is committed last.
 */
#include "radiant_rows.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/output_files.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/sun_centred.hpp"
#include "eqconv/value_ranges.hpp"
#include "process/guarded_output.hpp"
#include "process/interrupts.hpp"
#include "process/standard_streams.hpp"
#include "table_command.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace eqconv::cli {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A gmn summary names both its shower columns "IAU" (the units line tells
// "No" from "code"): the code is the second.
std::optional<std::size_t> gmn_code_column(const TableReader& reader) {
    const std::span<const std::string> names = reader.column_names();
    int seen = 0;
    // `seen` grows only on a match, since && stops at the first false operand. With fewer than two
    // "IAU" columns there is no code column.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == "IAU" && ++seen == 2) return i;
    return std::nullopt;
}

// The target is written in the same style as the table's equinox: "2000" for a decimal year,
// "J2000" for every other kind.
Epoch j2000_for(const Epoch& e) { return parse_epoch(e.kind == EpochKind::decimal_year ? "2000" : "J2000"); }

// The radiant of a row in the frame of the picture.
class RadiantFrame {
public:
    // Sets up exactly one route for apply(). An equatorial map uses position_ alone, so it needs
    // `radec` to be true; read_input() sees to that.
    RadiantFrame(const Epoch& epoch, const RadiantRowOptions& o, bool radec)
        : radec_(radec), sun_(epoch, j2000_for(epoch)) {
        if (o.frame == MapFrame::sun_centred) {
            sun_centred_.emplace(epoch);
        } else if (o.frame == MapFrame::ecliptic) {
            if (radec) {
                // Right ascensions for an ecliptic map take two steps: precession to o.to on the
                // equator, then the turn to the ecliptic of that same epoch.
                position_.emplace(epoch, o.to);
                to_ecliptic_.emplace(o.to);
            } else {
                ecliptic_.emplace(epoch, o.to);
            }
        } else {
            position_.emplace(epoch, o.to);
        }
    }
    // lon, lat given; the solar longitude on the table's equinox.
    EclipticDirection apply(double lon, double lat, double sollong) const {
        if (sun_centred_) {
            const SunCentredDirection d = radec_ ? sun_centred_->from_equatorial({lon, lat}, sollong)
                                                 : sun_centred_->from_ecliptic({lon, lat}, sollong);
            return {d.lon_deg, d.lat_deg};
        }
        if (ecliptic_) return ecliptic_->direction({lon, lat});
        // Reached only when neither sun_centred_ nor ecliptic_ is set, and in both remaining cases
        // the constructor has filled position_.
        const RaDec p = position_->apply({lon, lat});
        if (to_ecliptic_) return to_ecliptic_->apply(p);
        return {p.ra_deg, p.dec_deg};
    }
    double sollong(double l) const { return sun_.solar_longitude(l); }

private:
    bool radec_;
    eqconv::EclipticTransform sun_;
    std::optional<SunCentredFrame> sun_centred_;
    std::optional<PositionTransform> position_;
    std::optional<EquatorToEcliptic> to_ecliptic_;
    std::optional<eqconv::EclipticTransform> ecliptic_;
};

struct InputRead {
    std::uint64_t used = 0, skipped = 0;
    bool codes = false;
};

InputRead read_input(std::string_view name, const RadiantRowOptions& o,
                     const std::function<void(const RadiantRow&)>& row) {
    // Declared outside the branch because `source` points into it and the reader uses it until the
    // function ends.
    std::optional<files::InputFile> file;
    process::StandardInput standard_input;
    ByteSource* source = &standard_input;
    if (name != "-") {
        file.emplace(std::string(name));
        source = &file->source();
    }
    TableReader reader(*source, name == "-" ? "standard input" : std::string(name), o.reader);
    const Epoch epoch = table_epoch(reader, o.from, "--from");
    const TableRoleColumns roles = reader.resolve(o.roles);
    const TableFormat format = reader.format();
    if (roles.sollong.empty()) throw TableError(missing_column(reader, "solar longitude", "--sollong"));
    // The order is fixed: slot 0 is the solar longitude, 1 and 2 are the radiant's two
    // coordinates. `v` below uses the same indices.
    std::vector<std::size_t> needed{roles.sollong[0]};
    bool radec = false;
    if (o.radiant) {
        // The equatorial frame is drawn from right ascensions; the others
        // take an ecliptic radiant where the table has one.
        radec = o.frame == MapFrame::equatorial || roles.ecliptic.empty();
        if (radec && roles.radec.empty())
            throw TableError(missing_column(reader, o.frame == MapFrame::equatorial ? "right ascension" : "the radiant",
                                            o.frame == MapFrame::equatorial ? "--radec" : "--radec' or '--ecliptic"));
        const auto& pair = radec ? roles.radec[0] : roles.ecliptic[0];
        needed.push_back(pair[0]);
        needed.push_back(pair[1]);
    }
    std::optional<std::size_t> vg;
    if (o.vg) {
        vg = column_or_own(reader, o.vg_column,
                        format == TableFormat::gmn ? "Vgeo" : format == TableFormat::mdc ? "Vg"
                                                          : format == TableFormat::ufoorbit ? "_vg" : "");
        if (!vg) throw TableError(missing_column(reader, "geocentric velocity", "--vg"));
    }
    std::optional<std::size_t> code;
    // A column named by the user wins. Without one, csv and ufoorbit tables have no code, and
    // their rows go out with an empty one.
    if (o.code_column) code = reader.column(*o.code_column);
    else if (format == TableFormat::gmn) code = gmn_code_column(reader);
    else if (format == TableFormat::mdc) code = column_or_own(reader, std::nullopt, "Code");
    // Lists the columns read as numbers. The code column is text and is not among them.
    std::vector<std::size_t> decided = needed;
    if (vg) decided.push_back(*vg);
    reader.decide_header(decided);

    std::optional<RadiantFrame> frame;
    // Building the transforms can reject an epoch. That is reported as a usage error, before a row
    // is read.
    try {
        frame.emplace(epoch, o, radec);
    } catch (const EpochError& e) {
        throw UsageError(e.what());
    }
    InputRead r;
    r.codes = code.has_value();
    double v[3] = {};
    while (reader.next()) {
        bool missing = false;
        for (std::size_t k = 0; k < needed.size(); ++k) {
            const std::optional<double> x = reader.number(needed[k]);
            // A missing value leaves the previous row's number in `v`; the row is skipped below
            // before `v` is used.
            if (!x) missing = true;
            else v[k] = *x;
        }
        double speed = nan;
        if (vg) {
            const std::optional<double> x = reader.number(*vg);
            // Written as !(x >= 0) so that NaN fails too. This test comes before the skip, so a
            // bad velocity is an error even in a row whose radiant is missing, while the range
            // checks below see complete rows only.
            if (!x) missing = true;
            else if (!(*x >= 0.0) || !std::isfinite(*x)) bad_value(reader, *vg, "a velocity must be a finite number from 0");
            else speed = *x;
        }
        if (missing) {
            ++r.skipped;
            continue;
        }
        const auto check = [&](std::size_t k, const ValueRange& range) {
            if (!range.holds(v[k])) bad_value(reader, needed[k], std::string(range.noun) + " outside " + range.bounds());
        };
        check(0, signed_angle_range);
        if (o.radiant) {
            check(1, signed_angle_range);
            check(2, latitude_range);
        }
        std::string_view c;
        if (code) {
            // The view comes from the reader, which ends with this function, so a callback that
            // keeps codes should copy them. "None" counts as sporadic, like "...".
            c = reader.field(*code).text;
            if (c == "..." || c == "None") c = {};
        }
        // The frame gets the solar longitude as the table gives it; the converted one goes only
        // into the row. Without a radiant, v[1] and v[2] were never filled, so NaN stands in.
        const EclipticDirection d = o.radiant ? frame->apply(v[1], v[2], v[0]) : EclipticDirection{nan, nan};
        row({frame->sollong(v[0]), d.lon_deg, d.lat_deg, speed, c});
        ++r.used;
    }
    if (r.skipped > 0)
        std::fprintf(stderr, "eqconv: %s: %llu %s skipped: %s missing\n", reader.source().c_str(),
                     static_cast<unsigned long long>(r.skipped), r.skipped == 1 ? "row" : "rows",
                     o.radiant ? "its radiant, solar longitude or velocity" : "its solar longitude");
    return r;
}

}  // namespace

RadiantRowsRead read_radiant_rows(std::span<const std::string_view> inputs, const RadiantRowOptions& options,
                                  const std::function<void(const RadiantRow&)>& row) {
    // Static, so that the span assigned below refers to storage that outlives the statement.
    static constexpr std::string_view standard[] = {"-"};
    if (inputs.empty()) inputs = standard;
    std::size_t from_standard_input = 0;
    // Counted before the first input is opened, so a second '-' is refused before any row reaches
    // the callback.
    for (const std::string_view in : inputs) from_standard_input += in == "-" ? 1 : 0;
    if (from_standard_input > 1) throw UsageError("standard input can be read only once");
    RadiantRowsRead all;
    // Starts true and is and-ed with each input: a single table without a code column makes it
    // false for the whole set.
    all.codes = true;
    for (const std::string_view in : inputs) {
        const InputRead r = read_input(in, options, row);
        all.used += r.used;
        all.skipped += r.skipped;
        all.codes = all.codes && r.codes;
    }
    return all;
}

// Leaves `radiant`, `vg` and `frame` at their defaults for the calling command to set, and `to` at
// J2000 unless it changes that. `from` is a view of the argument text, which must outlive the
// options.
RadiantRowOptions radiant_row_options(const ParsedArguments& parsed) {
    RadiantRowOptions o;
    o.reader = table_reader_options(parsed);
    o.roles = table_roles(parsed);
    o.from = parsed.value("from");
    if (const auto c = parsed.value("vg")) o.vg_column = column_option(*c, "vg");
    if (const auto c = parsed.value("code")) o.code_column = column_option(*c, "code");
    o.to = parse_epoch("J2000");
    return o;
}

void write_picture(const ParsedArguments& parsed, const std::function<void(ByteSink&)>& write) {
    const std::optional<std::string_view> output = parsed.value("output");
    if (!output || *output == "-") {
        StdioSink out(stdout, "standard output");
        write(out);
        out.flush();
        return;
    }
    const std::string path(*output);
    // The first file operand is passed on to GuardedOutput; the loop compares the later ones with
    // the output path. Standard input has no name to compare.
    std::string first_input;
    for (const std::string_view in : parsed.operands) {
        if (in == "-") continue;
        if (first_input.empty()) first_input = std::string(in);
        else if (files::names_same_file(path, std::string(in)))
            throw Error("output file " + quoted(path, given_text) + " is the input file " + quoted(in, given_text));
    }
    // Declared before `target`, so it is destroyed after it and covers the output's whole life.
    const process::InterruptCleanup cleanup;
    process::GuardedOutput target(path, first_input);
    write(target.file().sink());
    // Taken only once the picture is written, just for the commit. If `write` throws, neither line
    // is reached and nothing is committed.
    const process::SignalsHeld held;
    target.file().commit();
}

}  // namespace eqconv::cli
