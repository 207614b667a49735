/*
 * Writes the SVG parts common to several pictures by appending text to a string the caller owns. A
 * page begins with append_document_start and must be closed by append_document_end, with the text
 * and the legend in between. The legend takes its showers from rank_showers, whose order decides
 * both the colours and which showers are lumped together.
 */
#include "plots/map_page.hpp"

#include "plots/colours.hpp"
#include "plots/svg_text.hpp"

#include <algorithm>

namespace eqconv::plots {

void append_document_start(std::string& out, double width, double height) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"";
    append_number(out, width, 0);
    out += "\" height=\"";
    append_number(out, height, 0);
    out += "\" viewBox=\"0 0 ";
    append_number(out, width, 0);
    out += ' ';
    append_number(out, height, 0);
    out += "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\" font-size=\"12\">\n<rect width=\"";
    append_number(out, width, 0);
    out += "\" height=\"";
    append_number(out, height, 0);
    out += "\" fill=\"#ffffff\"/>\n";
}

void append_document_end(std::string& out) { out += "</svg>\n"; }

// Only `text` is escaped; `anchor` goes into the attribute as it stands, so it must be a plain SVG
// keyword. An anchor of "start" and a size of 12 are left out, being SVG's default and the size
// set on the root element.
void append_text(std::string& out, double x, double y, std::string_view text, std::string_view anchor, int size) {
    out += "<text x=\"";
    append_number(out, x, 1);
    out += "\" y=\"";
    append_number(out, y, 1);
    out += '"';
    if (anchor != "start") {
        out += " text-anchor=\"";
        out += anchor;
        out += '"';
    }
    if (size != 12) {
        out += " font-size=\"";
        append_number(out, size, 0);
        out += '"';
    }
    out += " fill=\"#202020\">";
    append_escaped(out, text);
    out += "</text>\n";
}

// The empty code stands for rows without a shower and is dropped here, so callers have to count
// the sporadics themselves.
std::vector<RankedShower> rank_showers(const std::map<std::string, std::uint64_t, std::less<>>& members) {
    std::vector<RankedShower> ranked;
    for (const auto& [code, n] : members)
        if (!code.empty()) ranked.push_back({code, n});
    // The map yields its codes in ascending order and the sort is stable, so showers with equal
    // members stay ordered by code and the colours are the same from run to run.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedShower& a, const RankedShower& b) { return a.members > b.members; });
    return ranked;
}

std::string_view ranked_colour(std::size_t rank) {
    return rank < std::size(shower_colours) ? shower_colours[rank] : other_showers_colour;
}

void append_shower_legend(std::string& out, double x, double y, const std::vector<RankedShower>& ranked,
                          std::uint64_t sporadic) {
    append_text(out, x, y, "Showers (members)");
    const auto entry = [&](std::string_view colour, const std::string& label) {
        // y is the parameter captured by reference, so each entry moves the next one down. The box
        // spans y - 9 to y + 1, around the text whose baseline is y.
        y += 18.0;
        out += "<rect x=\"";
        append_number(out, x, 1);
        out += "\" y=\"";
        append_number(out, y - 9.0, 1);
        out += "\" width=\"10\" height=\"10\" fill=\"";
        out += colour;
        out += "\"/>\n";
        append_text(out, x + 16.0, y, label);
    };
    // Twelve ranked showers give ten entries of their own and one line "2 other showers N", N
    // being the members of the last two together.
    std::uint64_t others = 0;
    std::size_t other_showers = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        if (i < std::size(shower_colours)) {
            entry(shower_colours[i], ranked[i].code + " " + std::to_string(ranked[i].members));
        } else {
            others += ranked[i].members;
            ++other_showers;
        }
    }
    if (other_showers > 0)
        entry(other_showers_colour, std::to_string(other_showers) + " other showers " + std::to_string(others));
    if (sporadic > 0) entry(sporadic_colour, "sporadic " + std::to_string(sporadic));
}

}  // namespace eqconv::plots
