// The association of a table's rows: each data row's radiant, solar
// longitude and Vg read, brought to J2000 and matched; its IAU number and
// code fields rewritten in their slots; every other byte written as read.
#include "eqconv/quoting.hpp"
#include "eqconv/showers.hpp"
#include "eqconv/value_ranges.hpp"
#include "tables/conversion.hpp"
#include "tables/field_numbers.hpp"
#include "tables/scanner.hpp"
#include "tables/table_reader.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace eqconv {
namespace {

using tables::Record;
using tables::Slot;

// Matches the data rows of a meteor table against a shower reference and writes the IAU number and
// code found for each. associate_table opens a reader and gives it to TableAssociator, whose
// constructor settles epochs and columns before a row is read. run then either rewrites two
// existing code fields, collecting output in pending_, or has the table converter append two
// columns. Both ways go through match_row, once for a data row, because it also updates the counts
// that run reports at the end.
constexpr std::size_t block = 1 << 16;
constexpr std::string_view showers_record_open = "[eqconv: showers ";

// The columns a format associates by when none are named: the geocentric
// radiant and the solar longitude (an mdc list's LaSun, or LoS in the
// established list V.2).
TableRoles own_roles(TableReader::Impl& reader) {
    // These roles must agree with make_frame, which takes the radiant as right ascension and
    // declination for mdc alone when no roles are named. A csv table has no names to assume, so
    // its roles stay empty.
    TableRoles roles;
    switch (reader.format()) {
        case TableFormat::gmn:
            roles.ecliptic = {{"LAMgeo", "BETgeo"}};
            roles.sollong = {"Sol lon"};
            break;
        case TableFormat::gmn_csv:
            roles.ecliptic = {{"lamgeo_deg", "betgeo_deg"}};
            roles.sollong = {"sol_lon_deg"};
            break;
        case TableFormat::mdc: {
            roles.radec = {{"Ra", "De"}};
            const auto& names = reader.names();
            const bool lasun = std::find(names.begin(), names.end(), "LaSun") != names.end();
            roles.sollong = {lasun ? "LaSun" : "LoS"};
            break;
        }
        case TableFormat::ufoorbit:
            roles.ecliptic = {{"_elng", "_elat"}};
            roles.sollong = {"_sol"};
            break;
        case TableFormat::csv: break;
    }
    return roles;
}

// Rethrows a bad epoch as a TableError that starts with what the text was meant for, since the
// epoch's own message cannot know whether it came from the caller or from the file.
Epoch epoch_of(std::string_view text, const std::string& what) {
    try {
        return parse_epoch(text);
    } catch (const EpochError& e) {
        throw TableError(what + ": " + e.what());
    }
}

bool same_epoch(const Epoch& a, const Epoch& b) {
    // The Julian date is held in two parts that can be split differently, so their sums are
    // compared: 2451545.0 + 0 equals 2451544.5 + 0.5. The kind and year must match as well.
    return a.kind == b.kind && a.year == b.year && a.tt_jd1 + a.tt_jd2 == b.tt_jd1 + b.tt_jd2;
}

// The equinox of the radiant columns: the one given, the one the file
// records from a conversion, else J2000 for the formats that default to it.
Epoch radiant_epoch(const TableReader::Impl& reader, const std::string& given) {
    const std::optional<std::string>& recorded = reader.recorded_equinox();
    // Checked first, and refused even when an epoch is given, since no single epoch can describe
    // rows that are each on their own date.
    if (recorded && *recorded == "date")
        throw TableError(reader.source() +
                         " was converted to the equinox of each row's date: convert it to one equinox first");
    if (!given.empty()) {
        const Epoch e = epoch_of(given, "invalid epoch of the radiants");
        // An epoch given by the caller may confirm the file's record but not override it; a
        // mismatch would move coordinates from an equinox they are not on.
        if (recorded && !same_epoch(epoch_of(*recorded, reader.source() + ": invalid equinox recorded in the file"), e))
            throw TableError(reader.source() + " records that it was converted to the equinox " +
                             quoted(*recorded, given_text) + ", not " + quoted(given, given_text) + ": refused");
        return e;
    }
    if (recorded) return epoch_of(*recorded, reader.source() + ": invalid equinox recorded in the file");
    if (reader.format() == TableFormat::gmn || reader.format() == TableFormat::mdc) return parse_epoch("J2000");
    throw TableError(reader.source() + " is a " + std::string(table_format_name(reader.format())) +
                     " table, which does not say the equinox of its columns: name the epoch of its radiants");
}

class TableAssociator {
public:
    // The frame is built in the initializer list, so an unusable epoch is reported before any
    // column is looked up. The reader is held by reference and must outlive this object.
    TableAssociator(TableReader::Impl& reader, const TableShowerAssociation& a, const ShowerTable& reference)
        : reader_(reader), association_(reference, a.criteria), frame_(make_frame(reader, a)) {
        const TableFormat format = reader.format();
        gmn_ = format == TableFormat::gmn;
        records_ = format == TableFormat::gmn || format == TableFormat::mdc;
        TableRoles roles = a.roles.empty() ? own_roles(reader) : a.roles;
        roles.vg = a.vg;  // empty: the format's own
        const TableRoleColumns found = reader.resolve(roles);
        // Requires one radiant pair in all: 0 + 1 or 1 + 0 passes, while none or one of each kind
        // is refused. Roles for orbits or perihelia are refused too, as they play no part in
        // matching.
        if (found.radec.size() + found.ecliptic.size() != 1 || !found.orbit.empty() || !found.perihelion.empty())
            throw TableError(reader.source() + ": name one radiant, its ecliptic longitude and latitude or its right "
                                               "ascension and declination");
        if (found.sollong.size() != 1) throw TableError(reader.source() + ": name one column of solar longitudes");
        const auto& pair = found.radec.empty() ? found.ecliptic.front() : found.radec.front();
        // The order is a contract: value chooses its range check by this index, and match_row
        // passes the four values to MeteorFrame::apply in the same order. The last place is filled
        // below once Vg is known to exist.
        columns_ = {found.sollong.front(), pair[0], pair[1], 0};
        if (!found.vg) throw TableError(reader.source() + ": name the column of Vg, the geocentric velocity");
        columns_[3] = *found.vg;
        // Existing codes are kept by writing the new ones into appended columns, so naming columns
        // to overwrite at the same time is a contradiction.
        if (a.keep) {
            if (a.code_columns) throw TableError("the codes are either kept or written into named columns, not both");
            append_ = true;
        } else if (a.code_columns) {
            codes_ = {reader.column((*a.code_columns)[0]), reader.column((*a.code_columns)[1])};
        } else if (gmn_) {
            // The summary's names line says "IAU" for both (its units line
            // "No" and "code"): they are its columns 4 and 5.
            codes_ = {reader.column("4"), reader.column("5")};
        } else if (format == TableFormat::gmn_csv) {
            codes_ = {reader.column("iau_no"), reader.column("iau_code")};
        } else {
            append_ = true;  // a table without code columns of its own
        }
        std::vector<std::size_t> all(columns_.begin(), columns_.end());
        // With appended columns codes_ is never set and still holds zeros, so it must not enter
        // the list, where it would look like column 0 named twice.
        if (!append_) all.insert(all.end(), codes_.begin(), codes_.end());
        // Sorting a copy puts equal indices side by side for the duplicate test and leaves the
        // highest index last. Without the test a code could be written over the very column that a
        // longitude is read from.
        std::vector<std::size_t> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            throw TableError(reader.source() + ": a column is named for more than one value");
        reader.decide_header(all);
        // Appended columns are written by the table converter, which splits
        // whole rows.
        if (!append_) reader.read_columns_up_to(sorted.back() + 1);
        // Used only by the appending path, which passes it to the converter as both source and
        // target epoch.
        epoch_text_ = !a.from.empty() ? a.from : reader.recorded_equinox().value_or("J2000");
        reader_options_ = a.reader;
        // The closing bracket matters: write_kept looks for it to find where an earlier record
        // ends.
        record_text_ = std::string(showers_record_open) + association_.description() + "]";
    }

    ConversionCounts run(ByteSink& out, std::vector<ShowerCount>* counts) {
        // The counts are gathered during the run, so they are read only afterwards. Sporadics come
        // last under the number -1 and an empty code, and are left out when there are none.
        ConversionCounts c = append_ ? run_appending(out) : run_in_place(out);
        if (counts) {
            *counts = shower_counts();
            if (sporadics_ > 0) counts->push_back({-1, "", sporadics_});
        }
        return c;
    }

private:
    // The two columns appended to every row by the table converter, on the
    // table's own frame (which keeps every other byte).
    ConversionCounts run_appending(ByteSink& out) {
        TableConversion c;
        c.reader = reader_options_;
        c.from = epoch_text_;
        c.to = epoch_text_;
        if (gmn_)
            c.appended.columns = {{"IAU", "No", 5}, {"IAU", "code", 5}};
        else
            c.appended.columns = {{"iau_no", "", 0}, {"iau_code", "", 0}};
        // The row passed in is ignored: match_row reads the record on which reader_ stands. That
        // is why the converter below is built on this same reader and not on a second one.
        c.appended.fields = [this](const TableRow&, std::span<std::string> fields) {
            const std::int64_t row = match_row();
            if (row >= 0) {
                const ShowerRow& r = association_.table().rows()[static_cast<std::size_t>(row)];
                fields[0] = std::to_string(r.iau_no);
                fields[1] = r.code;
            } else if (gmn_) {
                fields[0] = "-1";
                fields[1] = "...";
            }
        };
        tables::TableConverter converter(reader_, c);
        return converter.run(out);
    }

    ConversionCounts run_in_place(ByteSink& out) {
        ConversionCounts c;
        // On success lines equals copied plus converted. When a row is bad, the rows before it are
        // written out first and then the error goes on to the caller. Nothing of the bad row is
        // written, as associate_row appends only after its values are read and matched.
        try {
            while (reader_.next_record()) {
                ++c.lines;
                if (!reader_.is_data()) {
                    write_kept();
                    ++c.copied;
                    continue;
                }
                associate_row();
                ++c.converted;
                // Output is gathered into blocks of at least 65536 bytes so that the sink is not
                // called for each row.
                if (pending_.size() >= block) flush(out);
            }
        } catch (const Error&) {
            flush(out);
            throw;
        }
        flush(out);
        return c;
    }
    // Static because it runs while the members are still being initialized. Solar longitudes are
    // taken to be on the radiant's epoch unless one is named for them.
    static MeteorFrame make_frame(const TableReader::Impl& reader, const TableShowerAssociation& a) {
        const Epoch radiant = radiant_epoch(reader, a.from);
        const Epoch sollong = a.sollong_from.empty() ? radiant : epoch_of(a.sollong_from, "invalid epoch of the solar longitudes");
        const bool radec = a.roles.empty() ? reader.format() == TableFormat::mdc : !a.roles.radec.empty();
        try {
            return MeteorFrame(radiant, radec, sollong);
        } catch (const EpochError& e) {
            throw TableError(e.what());
        }
    }

    [[noreturn]] void bad_field(std::size_t column, const std::string& why) const {
        const TableField f = reader_.field(column);
        const std::string& s = reader_.source();
        throw BadFieldError(s + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + why, s, f.line,
                            static_cast<int>(f.column), static_cast<int>(f.column));
    }

    // A value of the row; empty when it is missing.
    std::optional<double> value(std::size_t k) const {
        // k is a place in columns_, from 0 for the solar longitude to 3 for Vg, and decides which
        // range applies. A placeholder counts as missing, while text that is not a number is an
        // error, so a damaged field cannot pass for a sporadic meteor.
        const std::size_t column = columns_[k];
        const std::string_view text = value_of(reader_.record(), reader_.slot(column));
        if (tables::is_placeholder(text)) return std::nullopt;
        const std::optional<tables::FieldNumber> n = tables::read_field_number(text);
        if (!n) bad_field(column, quoted(text, given_text) + " is not a number");
        const double v = n->value;
        if (!std::isfinite(v)) bad_field(column, "the value is not finite");
        if (k == 2 && !latitude_range.holds(v)) bad_field(column, "a latitude or declination beyond 90 degrees");
        // Angles may be signed, so a longitude of -10 is accepted here as well as 350.
        if ((k == 0 || k == 1) && !signed_angle_range.holds(v))
            bad_field(column, std::string(k == 0 ? "a solar longitude" : "a longitude or right ascension") +
                                  " outside -360 to 360 degrees");
        if (k == 3 && v < 0.0) bad_field(column, "a negative velocity");
        return v;
    }

    // The reference row of the current data row, -1 for a sporadic; counted.
    std::int64_t match_row() {
        std::int64_t row = -1;
        std::array<std::optional<double>, 4> v;
        bool missing = false;
        // The loop goes on after a missing value, so a malformed number in a later column of the
        // same row is still reported.
        for (std::size_t k = 0; k < 4; ++k) {
            v[k] = value(k);
            missing = missing || !v[k];
        }
        // Without all four values there is nothing to match, and the row counts as a sporadic.
        if (!missing) row = association_.match(frame_.apply(*v[0], *v[1], *v[2], *v[3]));
        if (row >= 0)
            count(static_cast<std::size_t>(row));
        else
            ++sporadics_;
        return row;
    }

    void associate_row() {
        const std::int64_t row = match_row();
        std::string number;
        std::string_view code;
        // code is a view into the reference row, which stays put while write_row copies it. A
        // sporadic outside the summary format leaves both texts empty, so its old number and code
        // are replaced by nothing.
        if (row >= 0) {
            const ShowerRow& r = association_.table().rows()[static_cast<std::size_t>(row)];
            number = std::to_string(r.iau_no);
            code = r.code;
        } else if (gmn_) {
            number = "-1";
            code = "...";
        }
        write_row(number, code);
    }

    void count(std::size_t row) {
        // The two arrays are sized at the first match, with one place for each reference row, so a
        // table of sporadics alone never allocates them.
        if (members_.empty()) {
            members_.assign(association_.table().rows().size(), 0);
            first_.assign(members_.size(), 0);
        }
        // The first hit of a row gives it the next rank, from 1. If rows 7, 3 and 7 are matched in
        // turn, members_ holds 2 for row 7 and 1 for row 3, and their ranks are 1 and 2.
        if (members_[row]++ == 0) first_[row] = ++matched_;
    }

    // The members of each shower (the rows of one number and code taken
    // together), in the order the showers first appeared.
    std::vector<ShowerCount> shower_counts() const {
        // A reference can hold many rows for one shower, so counts are merged by number and code;
        // index remembers each shower's place in the result. Say rows 10, 4 and 11 were first hit
        // in that order with 2, 1 and 5 members, and 10 and 11 are one shower: the result is that
        // shower with 7, then row 4's with 1.
        std::vector<std::size_t> hit;
        for (std::size_t k = 0; k < members_.size(); ++k)
            if (members_[k] > 0) hit.push_back(k);
        std::sort(hit.begin(), hit.end(), [&](std::size_t a, std::size_t b) { return first_[a] < first_[b]; });
        std::vector<ShowerCount> counts;
        std::map<std::pair<int, std::string>, std::size_t> index;
        for (const std::size_t k : hit) {
            const ShowerRow& r = association_.table().rows()[k];
            const auto [at, added] = index.emplace(std::make_pair(r.iau_no, r.code), counts.size());
            if (added) counts.push_back({r.iau_no, r.code, 0});
            counts[at->second].members += members_[k];
        }
        return counts;
    }

    // The row with the two code fields replaced, each filling its slot as
    // the old value did.
    void write_row(std::string_view number, std::string_view code) {
        const Record& r = reader_.record();
        std::array<std::pair<const Slot*, std::string_view>, 2> fields = {
            std::make_pair(&reader_.slot(codes_[0]), number), std::make_pair(&reader_.slot(codes_[1]), code)};
        // The line is rebuilt from left to right, so the fields must be in the order of their
        // slots; a table may have the code before the number. Each text travels with its slot in
        // the swap.
        if (fields[1].first->begin < fields[0].first->begin) std::swap(fields[0], fields[1]);
        std::size_t at = 0;
        for (const auto& [slot, text] : fields) {
            // fill_slot supplies only the blanks on either side of the new text. The text is
            // always written whole, even if it is longer than the slot, and what follows then
            // moves to the right.
            const tables::Fill fill = tables::fill_slot(slot->begin, slot->end, slot->value_begin, slot->value_end,
                                                        text.size(), gmn_);
            pending_.append(r.text.substr(at, slot->begin - at));
            pending_.append(fill.before, ' ');
            pending_.append(text);
            pending_.append(fill.after, ' ');
            // Continues after the old slot, so that its former value is dropped and the bytes
            // between the two slots are copied unchanged.
            at = slot->end;
        }
        pending_.append(r.text.substr(at));
    }

    // The first line of a gmn or mdc file records the association, before
    // an equinox record (which a later conversion rewrites with all that
    // follows it); one written before is replaced.
    void write_kept() {
        const Record& r = reader_.record();
        if (!records_ || r.line != 1) {
            pending_.append(r.text);
            return;
        }
        std::string line(r.content());
        // Removing the earlier record keeps repeated runs from piling up records. The blanks
        // before it go too: "X [eqconv: showers a] Y" becomes "X Y". If its closing bracket is
        // missing, everything to the end of the line is dropped.
        const std::size_t old = line.find(showers_record_open);
        if (old != std::string::npos) {
            const std::size_t close = line.find(']', old);
            std::size_t from = old;
            while (from > 0 && line[from - 1] == ' ') --from;
            line.erase(from, close == std::string::npos ? std::string::npos : close + 1 - from);
        }
        std::size_t length = 0;
        std::string_view epoch;
        // Searched only after the removal above, which shifts the positions in the line.
        std::size_t at = tables::find_equinox_record(line, length, epoch);
        if (at == std::string::npos) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            at = line.size();
            line.insert(at, " " + record_text_);
        } else {
            line.insert(at, record_text_ + " ");
        }
        // Only the content was edited; the bytes around it, such as the line ending, are copied
        // from the record.
        pending_.append(r.text.substr(0, r.content_begin));
        pending_.append(line);
        pending_.append(r.text.substr(r.content_end));
    }

    void flush(ByteSink& out) {
        out.write(pending_);
        // Cleared only after the write, and the string usually keeps its memory for the next
        // block.
        pending_.clear();
    }

    TableReader::Impl& reader_;
    ShowerAssociation association_;
    MeteorFrame frame_;
    bool gmn_ = false;
    bool records_ = false;
    bool append_ = false;
    std::string epoch_text_;
    TableReaderOptions reader_options_;
    std::array<std::size_t, 4> columns_{};  // sollong, lon or ra, lat or dec, vg
    std::array<std::size_t, 2> codes_{};
    std::string record_text_;
    std::string pending_;
    // Empty until the first match, which shower_counts treats as no showers found.
    std::vector<std::uint64_t> members_;  // of each reference row
    std::vector<std::uint64_t> first_;    // the order of each row's first member
    // Counts the distinct reference rows hit, not the meteors matched.
    std::uint64_t matched_ = 0;
    std::uint64_t sporadics_ = 0;
};

}  // namespace

ConversionCounts associate_table(ByteSource& in, ByteSink& out, const TableShowerAssociation& association,
                                 const ShowerTable& reference, std::string_view source,
                                 std::vector<ShowerCount>* counts) {
    TableReader::Impl reader(in, source, association.reader);
    // Declared after the reader it refers to, so it is destroyed first. The reference table must
    // likewise stay alive until run returns.
    TableAssociator associator(reader, association, reference);
    return associator.run(out, counts);
}

}  // namespace eqconv
