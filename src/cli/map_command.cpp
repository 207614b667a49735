/*
 * Turns the map command's arguments into a drawing style and row-reading options, then feeds the
 * rows of the operand tables one by one into a RadiantMap that writes to the chosen output. The
 * style is settled first, because the row options take their frame from it and the need for
 * velocities follows from its colour and kind. The checks made here on option values all come
 * before write_picture is called.
 */
#include "map_command.hpp"

#include "activity_command.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/sky_pictures.hpp"
#include "help.hpp"
#include "options.hpp"
#include "radiant_rows.hpp"
#include "table_command.hpp"

#include <cstdio>
#include <optional>
#include <string>

namespace eqconv::cli {
namespace {

// Shared by the options that take one of a few names: `named` turns the text into a value or
// nothing, and nothing becomes a UsageError listing `choices`. An absent option gives `fallback`
// without calling `named`.
template <typename T>
T choice(const ParsedArguments& parsed, std::string_view option, std::optional<T> (*named)(std::string_view),
         T fallback, std::string_view choices) {
    const std::optional<std::string_view> text = parsed.value(option);
    if (!text) return fallback;
    if (const std::optional<T> v = named(*text)) return *v;
    throw UsageError("invalid value " + quoted(*text, argument) + " for '--" + std::string(option) + "': " +
                     std::string(choices));
}

constexpr Option map_option_list[] = {
    Option{"frame", 0, "FRAME", "sun-centred (the default), ecliptic or equatorial"},
    Option{"projection", 0, "NAME", "sinusoidal (the default), hammer or plate-carree"},
    Option{"kind", 0, "KIND", "points (the default) or density (cells of --bin,\n"
                              "  smoothed, on a logarithmic colour scale)"},
    Option{"color", 0, "BY", "vg, shower or none (the default)"},
    Option{"bin", 0, "DEG", "the side of a density cell, 0.1 to 30 (default 1)"},
    Option{"title", 0, "TEXT", "a title over the map"},
    Option{"to", 0, "EPOCH", "the equinox of an ecliptic or equatorial map\n"
                             "  (default J2000)"},
    picture_from_option,
    picture_format_option,
    delimiter_choice_option,
    Option{"radec", 0, "RA,DEC", "the radiant"},
    Option{"ecliptic", 0, "LON,LAT", "the radiant in ecliptic coordinates (taken\n"
                                     "  before --radec, but for equatorial maps)"},
    Option{"sollong", 0, "COL", "the solar longitude"},
    vg_column_option,
    code_column_option,
    Option{"output", 'o', "FILE", "write the picture to FILE ('-': standard output)"},
    help_option,
};
// The parser and --help both read this table; 25 is the column where descriptions start, so "
// --projection=NAME", 19 characters, is followed by 6 blanks.
const CommandHelp map_command{map_help, {map_option_list, 25}, map_notes, map_examples};

}  // namespace

const CommandHelp& map_command_help() { return map_command; }

int run_map(std::span<const std::string_view> args) {
    const ParsedArguments parsed = parse_arguments(args, map_command.options);
    // Parsing comes first, so an unknown option beside --help is still an error, while a bad value
    // such as an unknown frame is not looked at.
    if (help_asked(parsed, map_command)) return 0;
    RadiantMapStyle style;
    style.frame = choice(parsed, "frame", map_frame_named, MapFrame::sun_centred, "sun-centred, ecliptic or equatorial");
    style.projection =
        choice(parsed, "projection", projection_named, Projection::sinusoidal, "sinusoidal, hammer or plate-carree");
    style.kind = choice(parsed, "kind", map_kind_named, MapKind::points, "points or density");
    style.colour = choice(parsed, "color", map_colour_named, MapColour::none, "vg, shower or none");
    const BinOption bin = bin_option(parsed.value("bin"), 30.0);
    // The lower bound is tested here, after bin_option has been given 30 as its limit; 0.1 itself
    // is accepted.
    if (bin.degrees < 0.1) throw UsageError("invalid cell for '--bin': 0.1 to 30 degrees");
    style.bin_deg = bin.degrees;
    if (const auto t = parsed.value("title")) style.title = std::string(*t);
    RadiantRowOptions o = radiant_row_options(parsed);
    o.frame = style.frame;
    // Velocities are asked for only when points are coloured by them; a density map with
    // --color=vg does not request them.
    o.vg = style.colour == MapColour::vg && style.kind == MapKind::points;
    if (const auto to = parsed.value("to")) {
        if (style.frame == MapFrame::sun_centred)
            throw UsageError("option '--to' is for ecliptic and equatorial maps: sun-centred maps are on J2000");
        o.to = read_epoch(*to, "--to");
    }
    // The epoch the map is given has to match the equinox the rows are asked for: J2000 for a
    // sun-centred map, otherwise the text of o.to.
    style.epoch = style.frame == MapFrame::sun_centred ? "J2000" : o.to.text;
    write_picture(parsed, [&](ByteSink& out) {
        // Started at the first row, so that a table refused as it is opened
        // leaves nothing written.
        std::optional<RadiantMap> map;
        read_radiant_rows(parsed.operands, o, [&](const RadiantRow& r) {
            if (!map) map.emplace(out, style);
            map->add(r.lon, r.lat, r.vg, r.code);
        });
        // Tables without a single row never reach the callback, so the map is started here and an
        // empty one is still written and finished.
        if (!map) map.emplace(out, style);
        map->finish();
    });
    return 0;
}

}  // namespace eqconv::cli
