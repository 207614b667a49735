// The parts of a map's page shared by the radiant map and the activity
// profile: the document's start and end, the title, the caption, a legend
// of showers ranked by members.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv::plots {

// "<?xml ...?><svg ...>" for a page of width x height units, white.
void append_document_start(std::string& out, double width, double height);
void append_document_end(std::string& out);
// A line of text at (x, y); `anchor` "start", "middle" or "end".
void append_text(std::string& out, double x, double y, std::string_view text, std::string_view anchor = "start",
                 int size = 12);

// The showers of a picture ranked by members (more first, then by code);
// the first ten take shower_colours, the rest other_showers_colour.
struct RankedShower {
    std::string code;
    std::uint64_t members;
};
std::vector<RankedShower> rank_showers(const std::map<std::string, std::uint64_t, std::less<>>& members);
// The colour of the shower ranked `rank` (from 0).
std::string_view ranked_colour(std::size_t rank);

// The legend of showers at (x, y) downwards: the ten first with their
// members, "other showers (N)" with theirs, "sporadic" with theirs (where
// there are any).  `sporadic` the count of rows without a code.
void append_shower_legend(std::string& out, double x, double y, const std::vector<RankedShower>& ranked,
                          std::uint64_t sporadic);

}  // namespace eqconv::plots
