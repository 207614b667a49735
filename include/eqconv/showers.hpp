// eqconv/showers.hpp: which meteor shower a meteor belongs to, on one
// equinox.
//
// The method is the one the Global Meteor Network publishes with its shower
// table (the rule in the table's own header; the network: Vida et al. 2021,
// MNRAS 506, 5046): a reference
// lists, for each shower, its radiant in sun-centred ecliptic coordinates
// (lambda - lambda_sun, beta) on J2000 at a solar longitude, its geocentric
// velocity Vg and how far its members lie from it.  A meteor of solar
// longitude L, geocentric radiant (lambda, beta) and Vg belongs to a row
// when all hold:
//   |L - L_row| <= W                      (on the circle; W the window)
//   distance((lambda - L, beta), (lambda_row - L_row, beta_row)) <= limit
//                                         (limit: the row's dispersion x F,
//                                          or a fixed radius R)
//   100 |Vg - Vg_row| / Vg_row <= P       (percent; left out for a row
//                                          without Vg)
// Of the rows that hold, the best has the smallest
//   |L - L_row| / W + distance / limit + (100 |Vg - Vg_row| / Vg_row) / P;
// a tie goes to the first row in the table's order.  No row: sporadic.
//
// Inputs and outputs: degrees, km/s, the mean ecliptic and equinox of J2000
// (MeteorFrame brings a meteor there from any epoch).  Distances are great
// circle arcs (the haversine formula, exact to rounding at every distance).
//
// References:
//   gmn          the GMN table's layout: '#' comment lines, then rows of
//                seven blank-separated columns: L (J2000), SCE lon, SCE lat,
//                Vg, Disp, IAU No, IAU code.  Each row matches within W of
//                its own L, within Disp x F (R when asked).  A row whose
//                Disp is nan matches only with a fixed radius.  The table
//                measured from GMN data up to 2023-05-18 is built in.
//   established  the RMS/UKMON established showers list: '#' header, '|'
//                separated: IAU No, IAU Code, Shower Name, Sol begin, Sol
//                max, Sol end, RA, Dec, dRA, dDec, Vg, Reference.  The
//                radiant (RA, Dec; J2000) is at Sol max and drifts by dRA,
//                dDec degrees per degree of L; the row holds from Sol begin
//                to Sol end, or within W of Sol max where those are blank.
//                Its lambda term is |L - Sol max| over the half of the
//                window on the meteor's side.  Fixed radius, 3 degrees by
//                default.
//   mdc          the IAU MDC shower list (as eqconv/tables.hpp reads it):
//                each row a shower at LaSun with its radiant Ra, De (J2000)
//                and daily drift dRa, dDe, drifted to the meteor's L
//                (drift_radiant, eqconv/drift.hpp) within W (5 degrees by
//                default); fixed radius, 3 degrees by default; rows of
//                status below 0 left out; a row without Vg matches on L and
//                the radiant alone; every row of a shower takes part.
// The GMN table answers "which shower, as GMN counts it today" (measured
// radiants and dispersions, each shower followed through its activity); the
// established list and the MDC list answer "which of the named showers of
// the literature is near", with the coarser rule of a fixed radius.
//
// Not done: no orbit criterion (the D-criteria are in eqconv/d_criteria.hpp),
// no correction of a radiant for zenith attraction (the radiants are the
// geocentric ones the reference is made of), no probability of membership.
#pragma once

#include "eqconv/epoch.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/files.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/streams.hpp"
#include "eqconv/tables.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv {

// A reference that cannot be read, or criteria that cannot be used.
// what() is a complete one-line report (a row of a file as FILE:LINE:COLUMN).
class ShowerError : public Error {
public:
    using Error::Error;
};

enum class ShowerReferenceKind : std::uint8_t { gmn, established, mdc };

// One row of a reference, J2000.
struct ShowerRow {
    int iau_no = -1;
    std::string code;
    // gmn: the row's L; established: Sol max; mdc: LaSun.
    double sollong_deg = 0.0;
    // established: Sol max - Sol begin and Sol end - Sol max; NaN where the
    // window is the association's W.
    double before_deg = 0.0;
    double after_deg = 0.0;
    // gmn: the sun-centred radiant (lambda - L, beta); established and mdc:
    // the radiant RA, Dec at sollong_deg.
    double lon_deg = 0.0;
    double lat_deg = 0.0;
    // established and mdc: the drift in RA and Dec, degrees per degree of L.
    double ra_drift = 0.0;
    double dec_drift = 0.0;
    double vg_kms = 0.0;          // NaN: none
    double dispersion_deg = 0.0;  // gmn; NaN: none
};

// ShowerTable: a reference, loaded once.
//
//   gmn(): the built-in GMN table.  read(): a reference in any of the three
//   layouts, told apart by its lines: a first line (not blank) beginning
//   with ':' is mdc; '|' in a '#' line before the first row, or in that
//   row, is established; anything else gmn.
//   Throws ShowerError for a row that cannot be read (FILE:LINE:COLUMN), for
//   a value out of its range (L, RA outside 0..360, a latitude beyond 90, a
//   negative Vg or dispersion) and for a table with no row; FileError for a
//   file that cannot be read.
class ShowerTable {
public:
    static ShowerTable gmn();
    static ShowerTable read(ByteSource& in, std::string_view source);
    static ShowerTable read_file(const std::string& path);

    ShowerReferenceKind kind() const { return kind_; }
    // "gmn 2023-05-18" for the built-in table, else the source's name.
    const std::string& name() const { return name_; }
    std::span<const ShowerRow> rows() const { return rows_; }
    // The defaults of the kind: W (gmn and established 1, mdc 5 degrees);
    // a fixed radius (established and mdc 3 degrees; gmn none: Disp x F).
    double default_window() const;
    std::optional<double> default_radius() const;

    ShowerTable(ShowerReferenceKind kind, std::string name, std::vector<ShowerRow> rows);

private:
    ShowerReferenceKind kind_;
    std::string name_;
    std::vector<ShowerRow> rows_;
};

// The criteria; empty values take the reference's defaults.
struct ShowerCriteria {
    std::optional<double> sol_window_deg;  // W, above 0, at most 180
    std::optional<double> radius_deg;      // R, above 0, at most 180
    double disp_factor = 1.0;              // F, above 0
    double vg_percent = 10.0;              // P, above 0
};

// A meteor on J2000: L, the geocentric radiant's ecliptic lambda, beta, Vg.
struct ShowerMeteor {
    double sollong_deg;
    double lon_deg;
    double lat_deg;
    double vg_kms;
};

// ShowerAssociation: a reference with its criteria, indexed by L.
//
//   The constructor throws ShowerError for criteria out of their ranges.
//   The table must outlive the association.  The rows are indexed in bins
//   of one degree of L, each holding the rows whose window covers it, so a
//   meteor looks only at the rows of its own bin (a few hundred of the GMN
//   table's 36,123 with W = 1).
//
//   match(meteor): the index of the best row in table.rows(), or -1 for a
//   sporadic, and for a meteor with a value that is not finite (a meteor
//   with no Vg matches only rows without Vg).  L and lambda are taken
//   modulo 360.  Never throws.
//   match(spans): the same for n = sollong.size() meteors (the other spans
//   at least as long).
class ShowerAssociation {
public:
    ShowerAssociation(const ShowerTable& table, const ShowerCriteria& criteria);

    std::int64_t match(const ShowerMeteor& meteor) const noexcept;
    void match(std::span<const double> sollong, std::span<const double> lon, std::span<const double> lat,
               std::span<const double> vg, std::span<std::int64_t> rows) const noexcept;

    const ShowerTable& table() const { return *table_; }
    double window() const { return window_; }
    const std::optional<double>& radius() const { return radius_; }
    double disp_factor() const { return disp_factor_; }
    double vg_percent() const { return vg_percent_; }
    // The reference and the criteria in a few words, for a file's comment
    // line: "gmn 2023-05-18, W 1, F 1, P 10" (a fixed radius: "R 3" for
    // "F 1").
    std::string description() const;

private:
    const ShowerTable* table_;
    double window_;
    std::optional<double> radius_;
    double disp_factor_;
    double vg_percent_;
    // The radiants of the rows on the drift, RA, Dec J2000 to lambda, beta.
    EquatorToEcliptic to_ecliptic_;
    // A row as a meteor meets it: its L, the two sides of its window, its
    // radiant (and cos beta), Vg, the radius it holds within.
    struct Entry {
        double sollong;
        double before;
        double after;
        double lon;
        double lat;
        double cos_lat;
        double vg;
        double limit;
        std::uint32_t row;
    };
    struct Bin {
        std::uint32_t begin;
        std::uint32_t end;
    };
    std::vector<Bin> bins_;        // 360, one per degree of L
    std::vector<Entry> entries_;   // each bin's rows, in table order
};

// MeteorFrame: brings a meteor's solar longitude and radiant to J2000.
//
//   The radiant is an ecliptic lambda, beta (or, with radec, alpha, delta)
//   on `radiant_epoch`; L is on `sollong_epoch`.  Built on
//   EclipticTransform, PositionTransform and EquatorToEcliptic
//   (eqconv/frames.hpp) with their models; throws EpochError for an epoch
//   they do not take (a decimal year other than 1950 and 2000).
class MeteorFrame {
public:
    MeteorFrame(const Epoch& radiant_epoch, bool radec, const Epoch& sollong_epoch);
    ShowerMeteor apply(double sollong, double lon_or_ra, double lat_or_dec, double vg) const noexcept;

private:
    bool radec_;
    bool radiant_moves_;
    bool sollong_moves_;
    std::optional<PositionTransform> to_j2000_;
    std::optional<EclipticTransform> ecliptic_to_j2000_;
    EquatorToEcliptic j2000_to_ecliptic_;
    EclipticTransform sollong_to_j2000_;
};

// Association of the rows of a table (every format of eqconv/tables.hpp).
struct TableShowerAssociation {
    TableReaderOptions reader;
    // The epoch of the radiant columns, as written (parse_epoch): empty
    // takes the equinox recorded in a gmn or mdc file, else J2000 for them;
    // a csv or ufoorbit table needs it.
    std::string from;
    // The epoch of the solar longitudes; empty: that of the radiant.
    std::string sollong_from;
    // The radiant (one radec pair or one ecliptic pair) and the solar
    // longitude (one sollong column); empty: the format's own (gmn: LAMgeo,
    // BETgeo and Sol lon; mdc: Ra, De and LaSun; ufoorbit: _ra_o, _dc_o and
    // _sol).
    TableRoles roles;
    // Vg; empty: gmn Vgeo, mdc Vg, ufoorbit _vg.
    std::string vg;
    // The columns of the IAU number and code; empty: gmn IAU No, IAU code
    // (columns 4 and 5), gmn-csv iau_no, iau_code; other formats have none
    // and get two columns appended.
    std::optional<std::array<std::string, 2>> code_columns;
    // Keeps the table's own codes and appends two columns.
    bool keep = false;
    ShowerCriteria criteria;
};

// The members of one shower in an association.
struct ShowerCount {
    int iau_no = -1;
    std::string code;
    std::uint64_t members = 0;
};

// associate_table: reads the table from `in` and writes it to `out` with
// its IAU number and code columns rewritten for every data row: the best
// row's number and code, or for a sporadic the gmn file's own "-1" and
// "..." (empty fields in the other formats).  Each field keeps its slot's
// width and alignment (a longer value grows it); every other byte is
// written as it was read.  A gmn or mdc file records the association in
// its first comment line, "[eqconv: showers gmn 2023-05-18, W 1, F 1, P
// 10]" (replacing one written before), beside its equinox record.
//
//   A table without code columns (csv without `code_columns`, mdc,
//   ufoorbit), or any with `keep`, gets two columns appended by the table
//   conversion's appended columns (TableAppend, eqconv/tables.hpp), in its
//   format's style: iau_no and iau_code (gmn: IAU No and IAU code, -1 and
//   ... for a sporadic); every other byte is then kept by the conversion
//   (and the first line gets no record of the association).
//
//   A row with its radiant, L or Vg missing is written as a sporadic.  A
//   value that is not a number, or out of its range (L or a longitude
//   outside -360..360, a latitude beyond 90, a negative Vg), is a
//   BadFieldError at FILE:LINE:COLUMN; the rows before it have been
//   written.  TableError for a missing column, a table whose equinox is
//   unknown, `keep` with `code_columns`.  `counts` (when given) gets the members of each shower,
//   in order of first appearance, and the sporadics last (iau_no -1, code
//   empty).
ConversionCounts associate_table(ByteSource& in, ByteSink& out, const TableShowerAssociation& association,
                                 const ShowerTable& reference, std::string_view source,
                                 std::vector<ShowerCount>* counts = nullptr);

}  // namespace eqconv
