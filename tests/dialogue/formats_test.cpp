// Every format text the dialogue uses parses: a fault there would be the
// program's, so it must show here and never reach a user.
#include "dialogue/formats.hpp"

#include <gtest/gtest.h>

namespace eqconv::dialogue {
namespace {

TEST(Formats, EveryFormatOfTheDialogueParses) {
    for (std::string_view text : Formats::all_texts)
        EXPECT_NO_THROW(records::Format::parse(text)) << text;
    EXPECT_NO_THROW({
        const Formats formats;
        (void)formats;
    });
}

}  // namespace
}  // namespace eqconv::dialogue
