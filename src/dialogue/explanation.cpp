/*
 * Plays the help records in table order, each kind mapped to a console call or a pause; a pause
 * reads a typed line, so the end of input there throws and leaves the remaining records unshown.
 */
#include "explanation.hpp"

#include "pauses.hpp"
#include "screen_texts.hpp"

namespace eqconv::dialogue {

void run_explanation(Console& console, const Formats& formats) {
    using texts::help_kind;
    for (const texts::help_record& r : texts::help_records) {
        switch (r.kind) {
        case help_kind::header_rule:
            // One blank and 62 hyphens leave 16 of the 79 bytes for the stamp.
            console.write(formats.header_rule, {console.bytes(texts::header_rule_stamp)});
            break;
        case help_kind::rule:
            console.write(formats.rule);
            break;
        case help_kind::text:
            if (r.second.empty())
                console.list({r.first});
            else
                console.list({r.first, r.second});
            break;
        case help_kind::pause:
            continue_pause(console, formats);
            break;
        case help_kind::closing_pause:
            closing_pause(console, formats);
            break;
        }
    }
}

}  // namespace eqconv::dialogue
