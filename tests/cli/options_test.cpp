// The arguments of a command sorted into options and operands, GNU style.
#include "cli/options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eqconv::cli {
namespace {

constexpr Option known[] = {
    {"from", 0, "EPOCH", "the epoch of the input"}, {"force", 0, {}, "convert again"},
    {"output", 'o', "FILE", "write to FILE"},         {"directory", 'd', "DIR", "write to DIR"},
    {"help", 0, {}, "display this help and exit"},
};

ParsedArguments parse(const std::vector<std::string_view>& args) { return parse_arguments(args, {known, 20}); }

// Options as "name=value" (or "name"), in order.
std::vector<std::string> options_of(const ParsedArguments& p) {
    std::vector<std::string> out;
    for (const ParsedOption& o : p.options)
        out.push_back(std::string(o.name) + (o.value.empty() ? "" : "=" + std::string(o.value)));
    return out;
}

TEST(Options, SortsOptionsAndOperandsInAnyOrder) {
    const struct {
        const char* what;
        std::vector<std::string_view> args;
        std::vector<std::string> options;
        std::vector<std::string_view> operands;
    } cases[] = {
        {"long with its value apart", {"--from", "1950", "a"}, {"from=1950"}, {"a"}},
        {"long with =", {"--from=1950"}, {"from=1950"}, {}},
        {"options after operands", {"a", "--force", "b", "--from", "2000"}, {"force", "from=2000"}, {"a", "b"}},
        {"a value that looks like an option", {"--from", "-500"}, {"from=-500"}, {}},
        {"an empty value after =", {"--from="}, {"from"}, {}},
        {"short with its value apart", {"-o", "out", "in"}, {"output=out"}, {"in"}},
        {"short with its value glued", {"-oout", "-d."}, {"output=out", "directory=."}, {}},
        {"- is standard input", {"-", "-o", "-"}, {"output=-"}, {"-"}},
        {"negative numbers are operands", {"-5", "-0.25", "-.5"}, {}, {"-5", "-0.25", "-.5"}},
        {"-- ends the options", {"a", "--", "--force", "-o"}, {}, {"a", "--force", "-o"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedArguments p = parse(c.args);
        EXPECT_EQ(options_of(p), c.options);
        EXPECT_EQ(p.operands, c.operands);
    }
}

TEST(Options, ALaterValueOverridesAnEarlierOne) {
    const ParsedArguments p = parse({"--from", "1950", "--from=2000", "--force"});
    EXPECT_EQ(p.value("from"), "2000");
    EXPECT_TRUE(p.has("force"));
    EXPECT_FALSE(p.has("help"));
    EXPECT_EQ(p.value("output"), std::nullopt);
}

TEST(Options, RefusesWhatNoOptionIs) {
    const struct {
        std::vector<std::string_view> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"--fro", "1950"}, "unrecognized option '--fro'"},  // no abbreviations
        {{"--bogus=1"}, "unrecognized option '--bogus'"},
        {{"a", "--from"}, "option '--from' requires an argument"},
        {{"--force=yes"}, "option '--force' doesn't allow an argument"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-o"}, "option requires an argument -- 'o'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The rows of --help come from the same entries as the parser's names: a
// short name in front, the value's name after "=", the description at the
// table's column (one blank after a name that reaches it), its later lines
// at the column with their own indent, an entry without description joined
// to the next one's row.
TEST(Options, HelpRowsFromTheSameEntries) {
    constexpr Option options[] = {
        {"quiet", 'q', {}, "do not report"},
        {"orbit", 0, "PERI,NODE,INCL", "three columns"},
        {"ra", 0, "RA", {}},
        {"dec", 0, "DEC", "the radiant\n  in degrees\nor hms"},
    };
    EXPECT_EQ(options_help({options, 14}),
              "Options:\n"
              "  -q, --quiet do not report\n"
              "  --orbit=PERI,NODE,INCL three columns\n"
              "  --ra=RA, --dec=DEC the radiant\n"
              "                in degrees\n"
              "              or hms\n");
    EXPECT_EQ(options_help({options, 24}).substr(9, 38), "  -q, --quiet           do not report\n");
}

}  // namespace
}  // namespace eqconv::cli
