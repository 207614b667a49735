#include "files/file_dialogue.hpp"

#include "textio/error.hpp"
#include "textio/screen_formats.hpp"
#include "textio/transfer.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace eqconv {
namespace {

namespace fs = std::filesystem;
using textio::IoError;
using textio::Unit;

std::string in_quotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Writes the prompt and reads the typed name.  Empty when the run is to end:
// an empty record, or one whose first byte is a blank.  The name is taken
// whole, so that no file other than the one typed can be opened, created or
// replaced.
std::optional<std::string> ask_name(textio::Io& io, std::string_view prompt) {
    io.write(Unit::console, textio::formats::prompt(), {prompt});
    std::string_view record;
    io.read_record(Unit::console, record);
    if (record.empty() || record.front() == ' ') return std::nullopt;
    // The layer keeps the first 1024 bytes of a line; a record of that length
    // may be the cut end of a longer name, which must not be used.
    if (record.size() >= textio::max_record)
        throw IoError("file name of " + std::to_string(textio::max_record) + " bytes or more: too long");
    // A zero byte would end the path early for the file system.
    if (record.find('\0') != std::string_view::npos) throw IoError("file name holds a zero byte");
    std::size_t last = record.find_last_not_of(' ');
    return std::string(record.substr(0, last + 1));
}

// Whether the path `output` reaches the file `input`: the same file system
// object (same device and inode: another spelling, a symbolic link, a hard
// link), or the same path once "." and ".." and links are resolved.
bool names_same_file(const std::string& input, const std::string& output) {
    std::error_code ec;
    if (fs::equivalent(input, output, ec) && !ec) return true;
    std::error_code ec_in;
    std::error_code ec_out;
    fs::path a = fs::weakly_canonical(input, ec_in);
    fs::path b = fs::weakly_canonical(output, ec_out);
    return !ec_in && !ec_out && a == b;
}

// An output that cannot be created because its directory is missing says so;
// the layer's report only knows the error number.
[[noreturn]] void cannot_create(const std::string& name, const IoError& error) {
    fs::path parent = fs::path(name).parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::is_directory(parent, ec))
        throw IoError("cannot create output file " + in_quotes(name) + ": no directory " +
                      in_quotes(parent.string()));
    throw error;
}

}  // namespace

bool open_file_pair(textio::Io& io, std::string_view input_prompt, std::string_view output_prompt) {
    std::optional<std::string> input = ask_name(io, input_prompt);
    if (!input) return false;
    io.open_old(Unit::input, *input);

    std::optional<std::string> output = ask_name(io, output_prompt);
    if (!output) return false;
    if (names_same_file(*input, *output))
        throw IoError("output file " + in_quotes(*output) + " is the input file " + in_quotes(*input) +
                      ": refused, nothing was written");

    // An existing output file is replaced: the existence test, its removal,
    // then the creation of a new one.
    int status = 0;
    io.open_old(Unit::output, *output, status);
    if (status == 0) io.close_delete(Unit::output);
    try {
        io.open_new(Unit::output, *output);
    } catch (const IoError& e) {
        cannot_create(*output, e);
    }
    return true;
}

}  // namespace eqconv
