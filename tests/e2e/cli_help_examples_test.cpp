// What every command's --help shows, run: each example command (on small
// files of the names it uses) and each epoch form its list of epochs
// offers, which the command must take.  A help text that promises what the
// command refuses fails here.  The manual page and the shell completions,
// made from the same option tables, name every option --help shows.
#include "program.hpp"
#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

using test_tables::fixture;

const std::vector<std::string> commands = {"radec", "elements", "sollong", "sun",     "drift",
                                           "wqf",   "summary",  "table",   "dcrit"};

// The files the examples of `command` name.
void write_example_files(const Sandbox& box, const std::string& command = "") {
    const std::string gmn = fixture("traj_summary_fixture.txt");
    box.write("positions.txt", "12:30:45.25 -05:15:45.2\n");
    // For summary, a summary orbit file; for elements, orbits typed.
    box.write("orbits.txt", command == "summary"
                                ? "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4\r\n"
                                : "100 200 30\n");
    box.write("times.txt", "2018-12-14T12:00\n");
    box.write("radiants.txt", "48.2 58.1\n");
    box.write("traj_summary_20190101.txt", gmn);
    box.write("traj_summary_20191214.txt", gmn);
    box.write("showers.csv", "ra,dec,sol\n112.5,32.5,262.2\n");
    box.write("showers1950.csv", "w,node,i,q,e\n324.3,261.0,23.6,0.14,0.896\n");
    box.write("showers2000.csv", "w,node,i,q,e\n324.3,262.1,23.3,0.14,0.896\n");
    box.write("meteors.dat", "       1  2  3.45    - 1  2  3.4  0\r\n");
    std::filesystem::create_directory(box.file("converted"));
}

// The lines of a section that starts with a line beginning `title`, up to
// the next blank line; lines ending in '\' joined with the next.
std::vector<std::string> section(const std::string& help, const std::string& title) {
    std::istringstream in(help);
    std::vector<std::string> lines;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            inside = line.starts_with(title);
            continue;
        }
        if (line.empty()) break;
        if (!lines.empty() && lines.back().ends_with('\\')) {
            lines.back().pop_back();
            lines.back() += line.substr(line.find_first_not_of(' '));
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    return w;
}

// Runs an example line as the shell would: "< FILE" as standard input, a
// "*.dat" as the files of the sandbox that end so.
Run run_example(const std::string& line, const Sandbox& box) {
    std::vector<std::string> args;
    std::string input;
    const std::vector<std::string> w = words(line);
    for (std::size_t k = 1; k < w.size(); ++k) {
        if (w[k] == "<" && k + 1 < w.size()) {
            input = box.read(w[++k]);
        } else if (w[k].starts_with('*')) {
            std::vector<std::string> found;
            for (const auto& entry : std::filesystem::directory_iterator(box.path()))
                if (entry.path().filename().string().ends_with(w[k].substr(1)))
                    found.push_back(entry.path().filename().string());
            std::sort(found.begin(), found.end());
            args.insert(args.end(), found.begin(), found.end());
        } else {
            args.push_back(w[k]);
        }
    }
    return run_eqconv(args, input, box);
}

TEST(CliHelp, EveryExampleRuns) {
    for (const std::string& command : commands) {
        Sandbox box;
        write_example_files(box, command);
        const e2e::Run help = run_eqconv({command, "--help"}, "", box);
        ASSERT_EQ(help.status, 0) << command;
        std::vector<std::string> examples = section(help.out, "Examples:");
        if (examples.empty()) examples = section(help.out, "Example:");
        for (const std::string& example : examples) {
            ASSERT_TRUE(example.starts_with("  eqconv " + command + " ")) << command << ": " << example;
            const e2e::Run r = run_example(example, box);
            EXPECT_EQ(r.status, 0) << example << "\n" << r.err;
        }
    }
}

TEST(CliHelp, EveryEpochFormListedIsTaken) {
    // Each command with a list of epochs, with EPOCH where the form goes.
    const std::map<std::string, std::vector<std::string>> probes = {
        {"radec", {"--from=EPOCH", "--to=EPOCH", "123.4", "12.3"}},
        {"elements", {"--from=EPOCH", "--to=EPOCH", "100", "200", "30"}},
        {"sollong", {"--from=EPOCH", "--to=EPOCH", "140"}},
        {"sun", {"--to=EPOCH", "--at=2018-12-14T12:00"}},
        {"table", {"--from=EPOCH", "--to=EPOCH", "--radec=ra,dec", "--sollong=sol", "showers.csv", "-o", "-"}},
        {"dcrit", {"--from-a=EPOCH", "--from-b=EPOCH", "--orbit=w,node,i", "--q=q", "--e=e", "showers1950.csv",
                   "showers1950.csv"}},
    };
    Sandbox box;
    write_example_files(box);
    for (const auto& [command, probe] : probes) {
        const e2e::Run help = run_eqconv({command, "--help"}, "", box);
        std::vector<std::string> forms;
        for (const std::string& line : section(help.out, "Epochs (EPOCH):")) {
            // "  1950, 1987.25     a plain ...": the forms before the description.
            if (!line.starts_with("  ") || line[2] == ' ') continue;
            std::string listed = line.substr(2, line.find("  ", 2) - 2);
            for (std::size_t comma; (comma = listed.find(", ")) != std::string::npos; listed.erase(0, comma + 2))
                forms.push_back(listed.substr(0, comma));
            forms.push_back(listed);
        }
        ASSERT_GE(forms.size(), 8u) << command << "\n" << help.out;
        for (const std::string& form : forms) {
            std::vector<std::string> args = {command};
            for (std::string a : probe) {
                if (const std::size_t at = a.find("EPOCH"); at != std::string::npos) a.replace(at, 5, form);
                args.push_back(a);
            }
            const e2e::Run r = run_eqconv(args, "", box);
            EXPECT_EQ(r.status, 0) << command << " " << form << "\n" << r.err;
        }
    }
}

// The long options of a --help: "--name" of each row of its Options.
std::vector<std::string> options_of(const std::string& help) {
    std::vector<std::string> names;
    for (const std::string& line : section(help, "Options:")) {
        for (std::size_t at = line.find("--"); at != std::string::npos && at < 30; at = line.find("--", at + 2)) {
            const std::size_t end = line.find_first_of("=, ", at);
            names.push_back(line.substr(at, end - at));
        }
    }
    return names;
}

// The part of `text` from `start` to the next `end`.
std::string block(const std::string& text, const std::string& start, const std::string& end) {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find(end, at + start.size()) - at);
}

// Whether `option` stands in `text` as a whole word ("--to" not in "--to-sollong").
bool names(const std::string& text, const std::string& option) {
    const auto part_of_name = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
    for (std::size_t at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
        const std::size_t end = at + option.size();
        if ((at == 0 || !part_of_name(text[at - 1])) && (end == text.size() || !part_of_name(text[end]))) return true;
    }
    return false;
}

std::string roff(std::string option) {
    std::string out;
    for (const char c : option) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(CliHelp, ManualPageAndCompletionsNameEveryOption) {
    Sandbox box;
    const e2e::Run man = run_eqconv({"--man"}, "", box);
    const e2e::Run bash = run_eqconv({"--completion=bash"}, "", box);
    const e2e::Run zsh = run_eqconv({"--completion=zsh"}, "", box);
    ASSERT_EQ(man.status + bash.status + zsh.status, 0) << man.err << bash.err << zsh.err;
    EXPECT_TRUE(man.out.starts_with(".\\\" The manual page of eqconv")) << man.out.substr(0, 80);
    for (const std::string& command : commands) {
        const std::vector<std::string> options = options_of(run_eqconv({command, "--help"}, "", box).out);
        ASSERT_GE(options.size(), 2u) << command;
        const std::string in_man = block(man.out, ".SS " + command + "\n", ".SS ");
        const std::string in_bash = block(bash.out, "        " + command + ") words=", "\n");
        const std::string in_zsh = block(zsh.out, "    " + command + ")\n", ";;");
        for (const std::string& option : options) {
            EXPECT_NE(in_man.find("\\fB" + roff(option) + "\\fR"), std::string::npos) << command << " " << option;
            EXPECT_TRUE(names(in_bash, option)) << command << " " << option;
            EXPECT_TRUE(names(in_zsh, option)) << command << " " << option;
        }
    }
    EXPECT_EQ(run_eqconv({"--completion=fish"}, "", box).status, 2);
    if (!posix_program() || std::system("bash -c true > /dev/null 2>&1") != 0) return;
    // The bash script, sourced, completes an option of a command.
    box.write("eqconv.bash", bash.out);
    const std::string check = "cd '" + box.path() + "' && bash -c 'source ./eqconv.bash; COMP_WORDS=(eqconv table "
                              "--max); COMP_CWORD=2; _eqconv; [ \"${COMPREPLY[*]}\" = --max-record= ]'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace eqconv::e2e
