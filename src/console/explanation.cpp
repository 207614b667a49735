#include "console/explanation.hpp"

#include "textio/screen_formats.hpp"
#include "console/pauses.hpp"
#include "console/texts.hpp"

namespace eqconv {

void run_explanation(textio::Io& io, RunState& state) {
    // A blank and 78 hyphens; the header rule ends in the date stamp instead,
    // both 79 bytes so that nothing wraps on an 80-column console.
    static const textio::Format rule = textio::Format::parse("(1X,78('-'))");
    static const textio::Format header_rule = textio::Format::parse("(1X,62('-'),A)");
    using texts::help_kind;
    for (const texts::help_record& r : texts::help_records) {
        switch (r.kind) {
        case help_kind::header_rule:
            io.write(textio::Unit::console, header_rule, {texts::header_rule_stamp});
            break;
        case help_kind::rule:
            io.write(textio::Unit::console, rule);
            break;
        case help_kind::text:
            io.list({r.first, r.second});
            break;
        case help_kind::pause:
            continue_pause(io, state);
            break;
        case help_kind::closing_pause:
            closing_pause(io, state);
            break;
        }
    }
}

}  // namespace eqconv
