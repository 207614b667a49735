// The activity profile of eqconv/sky_pictures.hpp.
#include <eqconv/sky_pictures.hpp>

#include "plots/colours.hpp"
#include "plots/map_page.hpp"
#include "plots/svg_text.hpp"

#include <algorithm>
#include <cmath>

namespace eqconv {

namespace {

// The page of the profile: the plot's frame.
constexpr double page_width = 1120.0;
constexpr double page_height = 560.0;
constexpr double plot_left = 80.0;
// The 260 units of page to the right of this edge are left for the shower legend.
constexpr double plot_right = 860.0;
constexpr double plot_top = 60.0;
constexpr double plot_bottom = 470.0;

// A step of 1, 2 or 5 times a power of ten giving about `n` ticks over `span`.
double tick_step(double span, double n) {
    // The step is rounded up: a span of 360 with n = 8 gives raw = 45, p = 10 and a step of 50,
    // while raw = 75 passes 50 and falls through to 100. The span must be positive, as a step of 0
    // would keep the tick loops from ending.
    const double raw = span / n;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * p >= raw) return m * p;
    return 10.0 * p;
}

}  // namespace

// The 1e-9 keeps a quotient that rounding left a hair above a whole number from adding a bin. A
// width that does not divide 360 leaves a short last bin: 7 degrees makes 52 bins, the last from
// 357 to 360. bin_deg must be positive.
ActivityProfile::ActivityProfile(double bin_deg)
    : bin_(bin_deg), bins_(static_cast<std::size_t>(std::ceil(360.0 / bin_deg - 1e-9))) {}

void ActivityProfile::add(double sollong_deg, std::string_view code) {
    // Infinities and NaN have no bin, and converting them to an index would be undefined; they are
    // left out of total_ too.
    if (!std::isfinite(sollong_deg)) return;
    // fmod keeps the sign, so -10 stays -10 until the next line makes it 350.
    double l = std::fmod(sollong_deg, 360.0);
    if (l < 0.0) l += 360.0;
    // A tiny negative longitude can round to exactly 360 after the addition above; the limit puts
    // it in the last bin instead of past the end.
    const std::size_t k = std::min(bins_ - 1, static_cast<std::size_t>(l / bin_));
    auto it = counts_.find(code);
    // A new code starts with a zero for every bin, so csv and svg can index any code's vector up
    // to bins_. The empty code is the sporadics' entry.
    if (it == counts_.end()) it = counts_.emplace(std::string(code), std::vector<std::uint64_t>(bins_, 0)).first;
    ++it->second[k];
    ++total_;
}

// Heading and rows walk counts_ in the same order, which keeps the columns aligned, and the
// sporadics always come last. with_codes alters only the name of that last column.
std::string ActivityProfile::csv(int decimals, bool with_codes) const {
    std::string s = "sollong";
    const auto sporadic = counts_.find(std::string_view());
    for (const auto& [code, n] : counts_)
        if (!code.empty()) (s += ',') += code;
    s += with_codes ? ",sporadic\n" : ",count\n";
    for (std::size_t k = 0; k < bins_; ++k) {
        // Each row is labelled with the lower edge of its bin: k = 3 with bins of 2.5 degrees
        // gives 7.5.
        plots::append_number(s, static_cast<double>(k) * bin_, decimals);
        for (const auto& [code, n] : counts_)
            if (!code.empty()) (s += ',') += std::to_string(n[k]);
        s += ',';
        s += std::to_string(sporadic == counts_.end() ? 0 : sporadic->second[k]);
        s += '\n';
    }
    return s;
}

std::string ActivityProfile::svg(std::string_view title, std::string_view epoch, bool with_codes) const {
    std::vector<std::uint64_t> sum(bins_, 0);
    for (const auto& [code, n] : counts_)
        for (std::size_t k = 0; k < bins_; ++k) sum[k] += n[k];
    // The arc shown: from the bin after the longest run of empty bins (round
    // the circle) to the bin before it, with one empty bin on each side.
    std::size_t first = 0;
    std::size_t shown = bins_;
    if (total_ > 0) {
        std::size_t best_len = 0, best_end = 0, run = 0;
        // Two rounds are needed to see a gap that crosses 360 whole. With 10 bins and meteors in 3
        // and 4 only, the run from 5 reaches length 8 at k = 12, so best_end is 2 and bins 2 to 5
        // are shown.
        for (std::size_t k = 0; k < 2 * bins_; ++k) {
            run = sum[k % bins_] == 0 ? run + 1 : 0;
            if (run > best_len && run <= bins_) {
                best_len = run;
                best_end = k % bins_;
            }
        }
        // A gap of two would save nothing once both margins are kept, and a gap of one would show
        // a bin twice.
        if (best_len > 2) {
            first = best_end;  // the gap's last bin, kept as a margin
            shown = bins_ - best_len + 2;
        }
    }
    const double arc = static_cast<double>(shown) * bin_;
    const double start = static_cast<double>(first) * bin_;
    // At least 1, so that an empty profile does not lead to a zero scale.
    const std::uint64_t highest = std::max<std::uint64_t>(1, *std::max_element(sum.begin(), sum.end()));
    // Counts are whole, so the step never drops below 1: a highest bin of 2 would otherwise get
    // 0.5. A highest of 23 gives steps of 5 and a top of 25.
    const double ystep = std::max(1.0, tick_step(static_cast<double>(highest), 5.0));
    const double ytop = std::ceil(static_cast<double>(highest) / ystep) * ystep;
    const double xscale = (plot_right - plot_left) / arc;
    const double yscale = (plot_bottom - plot_top) / ytop;

    std::map<std::string, std::uint64_t, std::less<>> members;
    for (const auto& [code, n] : counts_) {
        std::uint64_t m = 0;
        for (const std::uint64_t c : n) m += c;
        members[code] = m;
    }
    const std::vector<plots::RankedShower> ranked = plots::rank_showers(members);

    std::string s;
    plots::append_document_start(s, page_width, page_height);
    // Axes and ticks.
    s += "<g id=\"axes\" stroke=\"#404040\" stroke-width=\"1\">\n<polyline fill=\"none\" points=\"";
    for (const double v : {plot_left, plot_top, plot_left, plot_bottom, plot_right, plot_bottom}) {
        plots::append_number(s, v, 1);
        s += ' ';
    }
    s.pop_back();
    s += "\"/>\n</g>\n";
    const double xstep = tick_step(arc, 8.0);
    // t runs on past 360 when the arc crosses it and only the label is reduced: a start of 350
    // with an arc of 20 gives 350, 355, 0, 5 and 10.
    for (double t = std::ceil(start / xstep) * xstep; t <= start + arc + 1e-9; t += xstep) {
        const double x = plot_left + (t - start) * xscale;
        std::string label;
        plots::append_number(label, std::fmod(t, 360.0), xstep < 1.0 ? 1 : 0);
        s += "<line x1=\"";
        plots::append_number(s, x, 1);
        s += "\" x2=\"";
        plots::append_number(s, x, 1);
        // These literals are plot_bottom and 5 below it, and must change with that constant; so
        // must the 75 and 860 of the grid lines and the 265 that centres the vertical label.
        s += "\" y1=\"470\" y2=\"475\" stroke=\"#404040\"/>\n";
        plots::append_text(s, x, plot_bottom + 18.0, label + "\u00b0", "middle");
    }
    for (double c = 0.0; c <= ytop + 1e-9; c += ystep) {
        const double y = plot_bottom - c * yscale;
        std::string label;
        plots::append_number(label, c, 0);
        s += "<line x1=\"75\" x2=\"860\" y1=\"";
        plots::append_number(s, y, 1);
        s += "\" y2=\"";
        plots::append_number(s, y, 1);
        s += "\" stroke=\"#e0e0e0\"/>\n";
        plots::append_text(s, plot_left - 8.0, y + 4.0, label, "end");
    }
    plots::append_text(s, (plot_left + plot_right) / 2.0, plot_bottom + 38.0,
                       "solar longitude \u03bb\u2609 (degrees, equinox " + std::string(epoch) + ")", "middle");
    s += "<g transform=\"translate(30 265) rotate(-90)\">\n";
    plots::append_text(s, 0.0, 0.0, "meteors per bin", "middle");
    s += "</g>\n";
    // Bars: sporadics at the bottom, then the showers from the one of most
    // members up.
    std::vector<std::pair<std::string_view, std::string_view>> order;  // code, colour
    if (counts_.contains(std::string_view()))
        order.emplace_back(std::string_view(), with_codes ? plots::sporadic_colour : plots::shower_colours[0]);
    // order keeps views of the codes in ranked, which must outlive the drawing. Each code is also
    // a key of counts_, through members, so the unchecked find below succeeds.
    for (std::size_t r = 0; r < ranked.size(); ++r) order.emplace_back(ranked[r].code, plots::ranked_colour(r));
    s += "<g id=\"bars\">\n";
    std::vector<std::uint64_t> below(bins_, 0);
    for (const auto& [code, colour] : order) {
        const std::vector<std::uint64_t>& n = counts_.find(code)->second;
        s += "<path fill=\"";
        s += colour;
        s += "\" d=\"";
        for (std::size_t i = 0; i < shown; ++i) {
            // k wraps round the circle to find the counts, while x follows i, so the bars run on
            // unbroken across 360.
            const std::size_t k = (first + i) % bins_;
            if (n[k] == 0) continue;
            const double x = plot_left + static_cast<double>(i) * bin_ * xscale;
            // SVG's y grows downwards, so this is the bar's top edge and the path then drops by
            // n[k]. With 3 already below and 2 to add, the top stands at 5 and the bar covers 3 to
            // 5.
            const double y = plot_bottom - static_cast<double>(below[k] + n[k]) * yscale;
            s += 'M';
            plots::append_number(s, x, 2);
            s += ' ';
            plots::append_number(s, y, 2);
            s += 'h';
            plots::append_number(s, bin_ * xscale, 2);
            s += 'v';
            plots::append_number(s, static_cast<double>(n[k]) * yscale, 2);
            s += 'h';
            plots::append_number(s, -bin_ * xscale, 2);
            s += 'z';
            below[k] += n[k];
        }
        s += "\"/>\n";
    }
    s += "</g>\n";
    if (with_codes) {
        const auto sp = counts_.find(std::string_view());
        // The test on sp means operator[] is reached only for a key that members already has, so
        // it inserts nothing.
        plots::append_shower_legend(s, plot_right + 30.0, plot_top + 10.0, ranked,
                                    sp == counts_.end() ? 0 : members[std::string()]);
    }
    if (!title.empty()) plots::append_text(s, (plot_left + plot_right) / 2.0, 34.0, title, "middle", 16);
    std::string caption = "Activity in bins of ";
    plots::append_number(caption, bin_, bin_ < 1.0 ? 2 : 1);
    caption += "\u00b0 of solar longitude; " + std::to_string(total_) + (total_ == 1 ? " meteor" : " meteors");
    plots::append_text(s, (plot_left + plot_right) / 2.0, page_height - 22.0, caption, "middle");
    plots::append_document_end(s);
    return s;
}

}  // namespace eqconv
