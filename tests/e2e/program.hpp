// Running the real program: bytes on standard input, a temporary directory as
// its working directory, and the exact bytes of its standard output and exit
// status back.  Expected screens are kept as readable UTF-8 and compared with
// the program's code page 932 output after decoding it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eqconv::e2e {

// A fresh temporary directory, removed with everything in it at the end.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    void write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;

private:
    std::string path_;
};

struct Run {
    std::string out;  // standard output, bytes as written
    std::string err;  // standard error, its line ends made LF: it is text, and
                      // on Windows text lines end in CR LF
    int status = -1;  // exit status
};

// Runs eqconv in `dir` with `input` as its standard input.  The program is
// the one built with the tests, or the command in EQCONV_PROGRAM (for example
// a Windows build under wine).
Run run_eqconv(std::string_view input, const Sandbox& dir);

// The same with arguments, and with variables of the environment set for
// the program (as "LC_ALL=C.UTF-8").
Run run_eqconv(const std::vector<std::string>& args, std::string_view input, const Sandbox& dir,
               const std::vector<std::string>& environment = {});

// Starts the program in `dir` without waiting for it: `rest` is its
// arguments and redirections as the shell reads them; core dumps are off.
// Returns its process id, for a test that signals it (POSIX only).
int start_eqconv(const Sandbox& dir, const std::string& rest);

// The number of temporary output files (".NAME.eqconv-XXXXXXXX") in the
// folder `folder`, after waiting (up to five seconds) until there are at
// least `expected`.
int temporaries_in(const std::string& folder, int expected = 0);

// The program as run_eqconv runs it: the test's build, or EQCONV_PROGRAM.
std::string program_command();

// Whether the program is a POSIX one: a Windows build under wine has no
// signals to be sent, no FIFOs, no device files and no symbolic links.
bool posix_program();

// Code page 932 and UTF-8, both ways (iconv); throws on bytes that do not
// convert.
std::string sjis_to_utf8(std::string_view bytes);
std::string utf8_to_sjis(std::string_view text);

// The program's records as they appear on screen: CR LF becomes LF.
std::string screen(std::string_view out);

}  // namespace eqconv::e2e
