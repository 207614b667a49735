// The conversion of a table's columns between the frames of two epochs: the
// roles resolved to columns, the transforms built once (or for each row's
// date), each row's fields rewritten in their own style, and the equinox
// record kept in the comment lines.
#pragma once

#include "eqconv/frames.hpp"
#include "eqconv/tables.hpp"
#include "field_numbers.hpp"
#include "table_reader.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace eqconv::tables {

// An epoch of a conversion: a fixed one, or each row's date.
struct EpochChoice {
    bool per_row = false;
    Epoch epoch;
    std::string text;  // as written
};

class TableConverter {
public:
    // Resolves the roles and the epochs; throws TableError or
    // AlreadyConvertedError before anything is written.
    TableConverter(TableReader::Impl& reader, const TableConversion& conversion);
    // Converts the rest of the table into `out`; returns the counts of
    // records converted and copied.
    ConversionCounts run(ByteSink& out);

    // What a field holds: an angle round the circle (-360 to 360), one from
    // a pole (-90 to 90), an inclination (0 to 180).
    enum class Angle { longitude, latitude, inclination };

    // The current row, for the fields of appended columns (TableRow).
    const TableReader::Impl& reader() const { return reader_; }
    // The unrounded value written into a column of the current row.
    std::optional<double> written(std::size_t column) const;

private:
    // A field's new text: a number (at most 64 bytes, as write_number
    // writes it) and the blanks that pad it to its slot.
    struct Replacement {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        std::uint32_t before = 0;
        std::uint32_t after = 0;
        std::uint32_t length = 0;
        char text[64];
    };

    void resolve_roles(const TableRoles& roles);
    bool needs_ecliptic() const;
    void build(const Epoch& from, const Epoch& to);
    void transforms_for_row();
    template <std::size_t N>
    bool read_group(const std::array<std::size_t, N>& columns, const std::array<Angle, N>& kinds,
                    std::array<FieldNumber, N>& values, const char* what);
    void note_sign(std::size_t column, const FieldNumber& n);
    void put(std::size_t column, double value, const FieldNumber& old, bool wrap360);
    [[noreturn]] void bad_field(std::size_t column, const std::string& why) const;
    void convert_row();
    void move_radiant(const std::optional<RaDec>& radiant, const std::array<FieldNumber, 2>& radiant_fields,
                      const std::optional<double>& sollong, const FieldNumber& sollong_field);
    void write_row(ByteSink& out);
    void write_kept();
    void append_fields(std::string& line);
    void extend_header(std::string& line, TableReader::Impl::HeaderLine kind);
    std::size_t appended_width(std::size_t k) const;
    void flush(ByteSink& out);

    TableReader::Impl& reader_;
    EpochChoice from_;
    EpochChoice to_;
    bool record_ = false;  // the format records its equinox
    bool fixed_width_ = false;
    // The same frame on both sides: rows keep their bytes; `keep_record_`:
    // the record (or its absence) already says the equinox converted to.
    bool identity_ = false;
    bool keep_record_ = false;
    std::optional<int> digits_;

    std::vector<std::array<std::size_t, 2>> radec_;
    std::vector<std::array<std::size_t, 2>> ecliptic_;
    std::vector<std::array<std::size_t, 3>> orbit_;
    std::vector<std::array<std::size_t, 2>> perihelion_;
    std::vector<std::size_t> sollong_;
    std::optional<std::size_t> date_column_;
    std::optional<TableDrift> drift_;
    std::array<std::size_t, 2> drift_columns_{};

    bool per_row_ = false;
    bool row_built_ = false;
    std::string last_date_;
    std::optional<PositionTransform> position_;
    std::optional<EclipticTransform> ecliptic_transform_;

    // Each column's sign style, from its last positive field.
    enum class Sign : std::uint8_t { unknown, plus, plain };
    std::vector<Sign> signs_;
    std::vector<Replacement> replacements_;
    // The unrounded values written into the row's columns.
    std::vector<std::pair<std::size_t, double>> written_;
    bool unmoved_ = false;  // the row's radiant was not moved along its drift
    TableAppend appended_;
    std::vector<std::string> appended_texts_;
    // keep: the converted columns, in the order of their appended ones, and
    // the row's texts for them.
    bool keep_ = false;
    std::vector<std::size_t> keep_order_;
    std::vector<std::string> keep_texts_;
    std::string pending_;  // rows converted, not yet written
};

}  // namespace eqconv::tables
