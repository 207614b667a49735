/*
 * Reads the rows of the given tables into a profile of counts and writes that profile as one text,
 * a picture or csv. The options are parsed and the bin width checked before any table is opened,
 * and each row goes straight into the profile as it is read. Output begins only after all rows are
 * in and the text is complete, so a failure while reading leaves none half written.
 */
#include "activity_command.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/sky_pictures.hpp"
#include "help.hpp"
#include "options.hpp"
#include "radiant_rows.hpp"
#include "table_command.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace eqconv::cli {
namespace {

constexpr Option activity_option_list[] = {
    Option{"bin", 0, "DEG", "the width of a bin of solar longitude, degrees\n"
                            "  (above 0, at most 360; default 1)"},
    Option{"csv", 0, {}, "write the counts as csv instead of a picture"},
    Option{"title", 0, "TEXT", "a title over the picture"},
    picture_from_option,
    picture_format_option,
    delimiter_choice_option,
    Option{"sollong", 0, "COL", "the solar longitude"},
    code_column_option,
    Option{"output", 'o', "FILE", "write to FILE ('-': standard output)"},
    help_option,
};
const CommandHelp activity_command{activity_help, {activity_option_list, 25}, activity_notes};

}  // namespace

BinOption bin_option(std::optional<std::string_view> text, double most) {
    if (!text) return {1.0, 0};
    double d = 0.0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), d);
    // The end test refuses trailing characters, as in "0.5x". The negated comparisons also refuse
    // NaN, which from_chars can read and which would slip past d <= 0.
    if (ec != std::errc() || end != text->data() + text->size() || !(d > 0.0) || !(d <= most))
        throw UsageError("invalid width " + quoted(*text, argument) + " for '--bin': a number of degrees above 0, at most " +
                         std::to_string(static_cast<int>(most)));
    // Counted from the text because the double no longer tells how it was written: "0.25" has 4
    // characters and its point at 1, so 4 - 1 - 1 = 2 decimals.
    const std::size_t point = text->find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(text->size() - point - 1);
    return {d, std::min(decimals, 6)};
}

const CommandHelp& activity_command_help() { return activity_command; }

int run_activity(std::span<const std::string_view> args) {
    const ParsedArguments parsed = parse_arguments(args, activity_command.options);
    if (help_asked(parsed, activity_command)) return 0;
    const BinOption bin = bin_option(parsed.value("bin"), 360.0);
    RadiantRowOptions o = radiant_row_options(parsed);
    // The profile uses only the solar longitude and the code of a row.
    o.radiant = false;
    ActivityProfile profile(bin.degrees);
    const RadiantRowsRead read =
        read_radiant_rows(parsed.operands, o, [&](const RadiantRow& r) { profile.add(r.sollong, r.code); });
    const std::string title(parsed.value("title").value_or(""));
    // The codes come from the finished read, so this must follow it. A title is used for the
    // picture only.
    const std::string text = parsed.has("csv") ? profile.csv(bin.decimals, read.codes) : profile.svg(title, "J2000", read.codes);
    write_picture(parsed, [&](ByteSink& out) {
        out.write(text);
        out.flush();
    });
    return 0;
}

}  // namespace eqconv::cli
