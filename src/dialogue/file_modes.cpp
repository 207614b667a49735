// The dialogue around a file conversion: the input name, the input opened,
// the output name, the output prepared, then the lines.
//
// The output is written to a temporary file beside it (or, for a character
// device or FIFO, as it is), and takes the place of an existing file only at
// the end.  A run that ends in a refusal or an error before its first line is
// written leaves an existing output as it was and no new file behind; once a
// line is written, the output holds every line written, also after an error
// in the input.  An output that could not be written (a full disk, a
// file-size limit) never replaces anything, and an interrupted run leaves
// no temporary file behind.
#include "file_modes.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/output_files.hpp"
#include "process/guarded_output.hpp"
#include "process/interrupts.hpp"
#include "screen_texts.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace eqconv::dialogue {
namespace {

// Writes the prompt and reads the typed name.  Empty when the run is to end:
// an empty line, or one whose first byte is a blank.  The name is the whole
// typed line without its trailing blanks, so that no file other than the one
// typed can be opened, created or replaced.
std::optional<std::string> ask_name(Console& console, const Formats& formats, const texts::Text& prompt) {
    console.write(formats.prompt, {console.bytes(prompt)});
    const Console::Typed typed = console.read_record();
    if (typed.bytes.empty() || typed.bytes.front() == ' ') return std::nullopt;
    // A line longer than a record was cut: what is left is not the name.
    if (typed.cut)
        throw Error("file name longer than " + std::to_string(records::max_record) + " bytes: too long");
    // A zero byte would end the path early for the file system.
    if (typed.bytes.find('\0') != std::string_view::npos) throw Error("file name holds a zero byte");
    return std::string(typed.bytes.substr(0, typed.bytes.find_last_not_of(' ') + 1));
}

// After a failure: what was written stays, as the output, when there is
// any and the output took it; otherwise the target is left as it was.
void keep_what_was_written(Console& console, files::OutputFile& output) {
    if (!output.wrote_anything() || output.write_failed()) {
        output.discard();
        return;
    }
    try {
        output.commit();
    } catch (const Error& e) {
        console.report(std::string("eqconv: ") + e.what());
    }
}

// Returns the exit status: 0, or 1 after a refusal.  `convert(in, out,
// source, name)` converts the lines.
template <typename Conversion>
int run_file_mode(Console& console, const Formats& formats, const texts::Text& input_prompt,
                  const texts::Text& output_prompt, const Conversion& convert) {
    const std::optional<std::string> input_name = ask_name(console, formats, input_prompt);
    if (!input_name) return 0;
    files::InputFile input(*input_name);

    const std::optional<std::string> output_name = ask_name(console, formats, output_prompt);
    if (!output_name) return 0;
    const process::InterruptCleanup cleanup;
    process::GuardedOutput guarded(*output_name, input.path());
    files::OutputFile& output = guarded.file();

    try {
        convert(input.source(), output.sink(), input.description(), input.path());
    } catch (const AlreadyConvertedError&) {
        keep_what_was_written(console, output);
        console.list({texts::message_already_2000});
        return 1;
    } catch (...) {
        keep_what_was_written(console, output);
        throw;
    }
    output.commit();
    return 0;
}

}  // namespace

int run_summary_orbit_mode(Console& console, const Formats& formats) {
    return run_file_mode(console, formats, texts::prompt_orbit_input, texts::prompt_orbit_output,
                         [](ByteSource& in, ByteSink& out, std::string_view source, std::string_view name) {
                             return convert_summary_orbit_lines(in, out, InputChecks::none, source, name);
                         });
}

int run_wqf_mode(Console& console, const Formats& formats, WqfDirection direction) {
    const bool to_2000 = direction == WqfDirection::to_2000;
    return run_file_mode(console, formats, to_2000 ? texts::prompt_wqf_input_1950 : texts::prompt_wqf_input_2000,
                         to_2000 ? texts::prompt_wqf_output_2000 : texts::prompt_wqf_output_1950,
                         [direction](ByteSource& in, ByteSink& out, std::string_view source, std::string_view name) {
                             return convert_wqf_lines(in, out, WqfOptions{direction, false}, InputChecks::none,
                                                      source, name);
                         });
}

}  // namespace eqconv::dialogue
