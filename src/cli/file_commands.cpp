#include "file_commands.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/output_files.hpp"
#include "help.hpp"
#include "options.hpp"
#include "process/standard_streams.hpp"
#include "process/guarded_output.hpp"
#include "process/interrupts.hpp"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eqconv::cli {

using process::FileIdentity;
using process::StandardInput;
using process::file_identity;
using process::standard_input_identity;
using process::standard_output_identity;
namespace {

namespace fs = std::filesystem;

constexpr std::string_view standard_stream = "-";

std::string single_quoted(std::string_view s) { return quoted(s, file_argument); }
std::string in_quotes(std::string_view s) { return quoted(s, file_name); }

// `name` in the folder `dir` as the user wrote it: "out" and "out/" give
// "out/name" on every system (Windows takes "/" too).
std::string inside(std::string_view dir, const std::string& name) {
    std::string path(dir);
#ifdef _WIN32
    const bool ends_in_separator = path.back() == '/' || path.back() == '\\' || path.back() == ':';
#else
    const bool ends_in_separator = path.back() == '/';
#endif
    if (!ends_in_separator) path += '/';
    return path + name;
}

// One input and where it goes ("-": standard input or output).
struct Job {
    std::string input;
    std::string output;
};

// The jobs of a run from its operands and -o / -d; every fault of the
// command line is found here, before any file is opened.
std::vector<Job> plan(const ParsedArguments& parsed) {
    std::vector<std::string> inputs(parsed.operands.begin(), parsed.operands.end());
    if (inputs.empty()) inputs.emplace_back(standard_stream);
    int standard_inputs = 0;
    for (const std::string& in : inputs) {
        if (in.empty()) throw UsageError("an input file name is empty");
        if (in == standard_stream) ++standard_inputs;
    }
    if (standard_inputs > 1) throw UsageError("standard input ('-') can be read only once");

    const std::optional<std::string_view> output = parsed.value("output");
    const std::optional<std::string_view> directory = parsed.value("directory");
    if (output && directory) throw UsageError("options '-o' and '-d' exclude each other");
    if ((output && output->empty()) || (directory && directory->empty()))
        throw UsageError("an output file or directory name is empty");

    std::vector<Job> jobs;
    if (!directory) {
        if (inputs.size() > 1)
            throw UsageError(output ? "option '-o' takes one input; use '-d DIR' for several"
                                    : "several inputs need '-d DIR', each written there under its own name");
        jobs.push_back({inputs[0], std::string(output.value_or(standard_stream))});
        return jobs;
    }
    std::map<std::string, std::string> by_name;  // output name -> its input
    for (const std::string& in : inputs) {
        if (in == standard_stream)
            throw UsageError("standard input has no name to be written under in '-d'; use '-o FILE'");
        const std::string name = fs::path(in).filename().string();
        if (name.empty() || name == "." || name == "..")
            throw UsageError("input " + single_quoted(in) + " has no file name to be written under in '-d'");
        const auto [it, fresh] = by_name.emplace(name, in);
        if (!fresh)
            throw UsageError("inputs " + single_quoted(it->second) + " and " + single_quoted(in) + " would both be written to " +
                             single_quoted(inside(*directory, name)));
        jobs.push_back({in, inside(*directory, name)});
    }
    return jobs;
}

[[noreturn]] void refuse(const std::string& what, const std::string& path) {
    throw FileError(what + ": refused, nothing was written", path);
}

// No output may be an input of the run, under any name (OutputFile checks
// only the input it is written from), and standard output may not be an
// input being read, standard input included (a file that is both would
// grow while it is read, until the disk is full).  Only an output that
// exists can be an input; each is looked up among the inputs by its
// identity, so that a run of thousands of files into a folder that holds
// them already stays quick.
void refuse_outputs_that_are_inputs(const std::vector<Job>& jobs) {
    std::map<FileIdentity, std::string> inputs;  // identity -> what reports call it
    for (const Job& in : jobs) {
        if (in.input != standard_stream) {
            if (const auto id = file_identity(in.input)) inputs.emplace(*id, "input file " + in_quotes(in.input));
        } else if (const auto id = standard_input_identity()) {
            inputs.emplace(*id, "standard input");
        }
    }
    const std::optional<FileIdentity> standard_output = standard_output_identity();
    for (const Job& out : jobs) {
        if (out.output == standard_stream) {
            if (!standard_output) continue;
            if (const auto it = inputs.find(*standard_output); it != inputs.end())
                refuse(it->second + " is also standard output", it->second);
            continue;
        }
        std::error_code ec;
        if (!fs::exists(out.output, ec)) continue;
        if (const auto id = file_identity(out.output)) {
            if (const auto it = inputs.find(*id); it != inputs.end())
                refuse("output file " + in_quotes(out.output) + " is " +
                           (it->second == "standard input" ? it->second : "the " + it->second),
                       out.output);
            continue;
        }
        // Where files have no identity here, name by name.
        for (const Job& in : jobs)
            if (in.input != standard_stream && files::names_same_file(in.input, out.output))
                refuse("output file " + in_quotes(out.output) + " is the input file " + in_quotes(in.input), out.output);
    }
}

// Replaces the targets of `outputs` together (files::commit_together), with
// the signals held meanwhile, so that no interruption falls between two
// renames.
void commit_together(const std::vector<std::unique_ptr<process::GuardedOutput>>& outputs) {
    const process::SignalsHeld held;
    std::vector<files::OutputFile*> targets;
    targets.reserve(outputs.size());
    for (const auto& p : outputs) targets.push_back(&p->file());
    files::commit_together(targets);
}

// How many lines of an input converted and were copied, on standard error.
void report_counts(const std::string& source, const ConversionCounts& counts) {
    std::fprintf(stderr, "eqconv: %s: %llu %s converted, %llu copied\n", source.c_str(),
                 static_cast<unsigned long long>(counts.converted), counts.converted == 1 ? "line" : "lines",
                 static_cast<unsigned long long>(counts.copied));
}

// Converts each input of the run into its output: `convert(in, out,
// description, name)` returns its counts.
template <typename Conversion>
void convert_all(const std::vector<Job>& jobs, const Conversion& convert, bool quiet) {
    refuse_outputs_that_are_inputs(jobs);
    const process::InterruptCleanup cleanup;
    std::vector<std::unique_ptr<process::GuardedOutput>> pending;
    std::vector<std::pair<std::string, ConversionCounts>> reports;
    for (const Job& job : jobs) {
        std::optional<files::InputFile> file;
        StandardInput standard_input;
        ByteSource* source = &standard_input;
        std::string source_name = "standard input";
        // The name in front of LINE:COLUMN.
        const std::string& name = job.input == standard_stream ? source_name : job.input;
        if (job.input != standard_stream) {
            file.emplace(job.input);
            source = &file->source();
            source_name = file->description();
        }
        if (job.output == standard_stream) {
            StdioSink out(stdout, "standard output");
            reports.emplace_back(source_name, convert(*source, out, source_name, name));
            out.flush();
            continue;
        }
        pending.push_back(std::make_unique<process::GuardedOutput>(
            job.output, job.input == standard_stream ? std::string() : job.input));
        files::OutputFile& out = pending.back()->file();
        reports.emplace_back(source_name, convert(*source, out.sink(), source_name, name));
        out.seal();
    }
    // Every input converted: the targets are replaced together.
    commit_together(pending);
    for (const auto& [source, counts] : reports) {
        if (!quiet) report_counts(source, counts);
        // Said even with -q: those rows do not describe the radiant asked for.
        if (counts.unmoved != 0)
            std::fprintf(stderr, "eqconv: %s: %llu %s not moved along the drift (its drift or solar longitude "
                                 "missing)\n",
                         source.c_str(), static_cast<unsigned long long>(counts.unmoved),
                         counts.unmoved == 1 ? "row" : "rows");
    }
}

// --lenient: values out of range and a file of another kind converted as
// the dialogue converts them.
InputChecks checks(const ParsedArguments& parsed) {
    return parsed.has("lenient") ? InputChecks::lenient : InputChecks::strict;
}

}  // namespace

void convert_files(const ParsedArguments& parsed, const StreamConversion& convert, bool quiet) {
    convert_all(plan(parsed), convert, quiet);
}

constexpr Option lenient_option{"lenient", 0, {}, "convert fields out of range and an input with no\n"
                                                  "  line to convert, as the dialogue does"};
constexpr Option quiet_option{"quiet", 'q', {}, "do not report the lines converted and copied"};

constexpr Option wqf_option_list[] = {
    Option{"to", 0, "EPOCH", "2000 (from 1950.0) or 1950 (from 2000.0); required"},
    Option{"force", 0, {}, "convert an input whose first line carries the\n"
                           "  marker of this conversion already"},
    lenient_option,
    quiet_option,
    output_option,
    directory_option,
    help_option,
};
const CommandHelp wqf_command{wqf_help, {wqf_option_list, 25}, wqf_notes};

constexpr Option summary_option_list[] = {
    lenient_option,
    quiet_option,
    output_option,
    directory_option,
    help_option,
};
const CommandHelp summary_command{summary_help, {summary_option_list, 25}, summary_notes};

int run_wqf(std::span<const std::string_view> args) {
    const ParsedArguments parsed = parse_arguments(args, wqf_command.options);
    if (help_asked(parsed, wqf_command)) return 0;
    const std::optional<std::string_view> to = parsed.value("to");
    if (!to) throw UsageError("say which way to convert: '--to 2000' (from 1950.0) or '--to 1950' (from 2000.0)");
    const Epoch epoch = read_epoch(*to, "--to");
    // The WQF data file is a file of the older system: plain years only.
    if (epoch.kind != EpochKind::decimal_year || (epoch.year != 2000.0 && epoch.year != 1950.0))
        throw UsageError("invalid epoch " + single_quoted(*to) + " for '--to': a WQF file is converted to 2000 or 1950");
    const std::vector<Job> jobs = plan(parsed);
    const WqfOptions options{epoch.year == 2000.0 ? WqfDirection::to_2000 : WqfDirection::to_1950,
                             !parsed.has("force"), parsed.has("lenient")};
    try {
        const InputChecks asked = checks(parsed);
        convert_all(
            jobs,
            [&](ByteSource& in, ByteSink& out, const std::string& description, const std::string& name) {
                return convert_wqf_lines(in, out, options, asked, description, name);
            },
            parsed.has("quiet"));
    } catch (const AlreadyConvertedError& e) {
        throw Error(std::string(e.what()) + " ('--force' converts it again)");
    }
    return 0;
}

int run_summary(std::span<const std::string_view> args) {
    const ParsedArguments parsed = parse_arguments(args, summary_command.options);
    if (help_asked(parsed, summary_command)) return 0;
    const InputChecks asked = checks(parsed);
    convert_all(
        plan(parsed),
        [&](ByteSource& in, ByteSink& out, const std::string& description, const std::string& name) {
            return convert_summary_orbit_lines(in, out, asked, description, name);
        },
        parsed.has("quiet"));
    return 0;
}

const CommandHelp& wqf_command_help() { return wqf_command; }
const CommandHelp& summary_command_help() { return summary_command; }

}  // namespace eqconv::cli
