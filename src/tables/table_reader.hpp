// The reader of the four table formats: the format detected, the comment and
// header lines read, the column names found, each record told apart as a
// data row or a line to be kept as it is.
#pragma once

#include "eqconv/tables.hpp"
#include "scanner.hpp"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace eqconv {

class TableReader::Impl {
public:
    Impl(ByteSource& in, std::string_view source, const TableReaderOptions& options);

    TableFormat format() const { return format_; }
    const tables::Layout& layout() const { return scanner_.layout(); }
    const std::string& source() const { return scanner_.source(); }
    const std::vector<std::string>& names() const { return names_; }
    std::size_t column(std::string_view name_or_number);
    void decide_header(std::span<const std::size_t> columns);
    TableRoleColumns resolve(const TableRoles& roles);
    // Rows are split only up to the column `count` (for a caller that reads
    // no column past it); the row's later fields are not looked at.
    void read_columns_up_to(std::size_t count) { limit_ = count; }

    // The next record, data row or not; false at the end.  The slots are
    // those of a data row.
    bool next_record();
    const tables::Record& record() const { return record_; }
    bool is_data() const { return data_; }
    const std::vector<tables::Slot>& slots() const { return slots_; }
    // A field of the current data row; BadFieldError when it has none.
    const tables::Slot& slot(std::size_t index) const;
    TableField field(std::size_t index) const;
    // TableReader::number.
    std::optional<double> number(std::size_t index) const;

    // The equinox recorded by an earlier conversion, as it was written.
    const std::optional<std::string>& recorded_equinox() const { return recorded_; }
    // An mdc file: whether a ':' line before the first row holds an
    // equinox record or the word "J2000", where a conversion records its
    // equinox.
    bool legend_names_equinox() const { return legend_names_equinox_; }

    // What a line kept as it is holds of the header: the names (a csv's
    // header record, gmn's and mdc's names line), gmn's units and dashes
    // lines, mdc's rulers of tens and of units.
    enum class HeaderLine { none, names, units, dashes, tens_ruler, units_ruler };
    HeaderLine header_line() const;
    // mdc: the length of the first row's content (where a field appended to
    // it begins).
    std::size_t first_row_length() const { return first_row_length_; }
    // The width of a column's slot in the first row (0 when there is none
    // yet), and its unit (gmn's units line; else empty).  Before the first
    // row is handed out.
    std::size_t first_row_width(std::size_t column) const;
    std::string unit(std::size_t column) const { return column < units_.size() ? units_[column] : std::string(); }

private:
    bool is_data_record(const tables::Record& record) const;
    void read_start();
    void read_names(const tables::Record& record, char delimiter, std::vector<std::string>& into) const;
    void read_mdc_header(const tables::Record& first_row);

    tables::RecordScanner scanner_;
    TableFormat format_ = TableFormat::csv;
    std::vector<std::string> names_;
    std::vector<std::string> units_;  // gmn: the line under the names
    // The records read before the first row is asked for, kept as copies.
    struct Kept {
        std::string text;
        tables::Record record;
    };
    std::deque<Kept> start_;
    bool header_decided_ = false;
    bool first_is_header_ = false;
    bool named_ = false;  // a column was found by its header name
    bool first_record_ = true;
    tables::Record record_;
    bool data_ = false;
    std::vector<tables::Slot> slots_;
    std::size_t limit_ = static_cast<std::size_t>(-1);
    std::optional<std::string> recorded_;
    std::size_t max_record_;
    bool legend_names_equinox_ = false;
    // The lines of the header (0: none).
    std::uint64_t names_line_ = 0;
    std::uint64_t units_line_ = 0;
    std::uint64_t dashes_line_ = 0;
    std::uint64_t tens_ruler_line_ = 0;
    std::uint64_t units_ruler_line_ = 0;
    std::size_t first_row_length_ = 0;
};

namespace tables {

// The text of the equinox record, "[eqconv: equinox EPOCH]".
std::string equinox_record(std::string_view epoch);
// Where a record stands in `text`: the position of its '[' and its length;
// npos when there is none.  `epoch` gets its epoch text.
std::size_t find_equinox_record(std::string_view text, std::size_t& length, std::string_view& epoch);
// Where the word "J2000" stands in `text` at or after `from` (alone: not
// part of a longer word or of "J2000.0"); npos when nowhere.
std::size_t find_j2000_word(std::string_view text, std::size_t from);

}  // namespace tables
}  // namespace eqconv
