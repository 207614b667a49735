// The whole program with an arbitrary input file through each file mode.
//
// The input is written to in.dat in a private working directory; the answers
// "3 ", "4 " and "14" are each given on standard input with the names in.dat
// and out.dat.
//
// Properties: status 0 or 1; the output file, when made, ends every line with
// CR LF and holds no other LF, has no line over 78 bytes and no line ending
// in a blank.  Line k of the output is record k of the input cut or filled to
// 78 bytes, unchanged but for the columns a mode may rewrite: the marker on
// the first WQF line; the right ascension and declination of a WQF line with
// points in columns 15 and 31; the label of a summary orbit header; the
// radiant and the elements of a summary orbit line with their points in
// place.  Rewritten fields have their points back in the same columns.  A
// run that ends with status 0 has written every record, up to a "(2000)"
// header in the summary orbit mode.
#include "dialogue/console.hpp"
#include "dialogue/menu.hpp"
#include "files/layouts.hpp"
#include "eqconv/texts.hpp"
#include "fuzz_support.hpp"
#include "eqconv/streams.hpp"
#include "eqconv/lines.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace texts = eqconv::texts;
namespace files = eqconv::files;

constexpr std::size_t line_length = 78;

std::vector<std::string> records_in(std::string_view bytes) {
    eqconv::StringSource source{std::string(bytes)};
    eqconv::records::RecordReader reader(source, true);
    std::vector<std::string> records;
    std::string record;
    while (reader.next(record)) {
        record.resize(line_length, ' ');
        records.push_back(record);
    }
    return records;
}

// The lines of an output file, each filled with blanks to 78 bytes.
std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t lf = bytes.find('\n', from);
        FUZZ_CHECK(lf != std::string::npos);             // the last line is ended too
        FUZZ_CHECK(lf > from && bytes[lf - 1] == '\r');  // by CR LF
        std::string line = bytes.substr(from, lf - 1 - from);
        FUZZ_CHECK(line.size() <= line_length);
        FUZZ_CHECK(line.empty() || line.back() != ' ');
        line.resize(line_length, ' ');
        lines.push_back(line);
        from = lf + 1;
    }
    return lines;
}

// Bytes [first, last] (1-based columns) may differ; all others must not.
void same_outside(const std::string& in, const std::string& out, std::initializer_list<std::pair<int, int>> free) {
    for (int column = 1; column <= static_cast<int>(line_length); ++column) {
        bool may_change = false;
        for (auto [first, last] : free) may_change = may_change || (column >= first && column <= last);
        if (!may_change) FUZZ_CHECK(in[static_cast<std::size_t>(column - 1)] == out[static_cast<std::size_t>(column - 1)]);
    }
}

char at(const std::string& line, int column) { return line[static_cast<std::size_t>(column - 1)]; }

void check_wqf_line(std::string in, const std::string& out, std::size_t index, bool to_2000) {
    if (index == 0) in.replace(55, 23, to_2000 ? files::wqf::marker_1950_to_2000.cp932 : files::wqf::marker_2000_to_1950.cp932);
    if (at(in, 15) != '.' || at(in, 31) != '.') {
        FUZZ_CHECK(out == in);
        return;
    }
    same_outside(in, out, {{7, 17}, {22, 33}});
    FUZZ_CHECK(at(out, 15) == '.' && at(out, 31) == '.');
    FUZZ_CHECK(at(out, 22) == ' ' || at(out, 22) == '-');
    FUZZ_CHECK(at(out, 23) != ' ' && at(out, 33) == ' ');
}

// Whether the line stops a summary orbit run.
bool refused(const std::string& in) {
    const std::string_view label(in.data() + 29, 6);
    return label == files::summary_orbit::label_2000.cp932;
}

void check_orbit_line(std::string in, const std::string& out) {
    const std::string_view label(in.data() + 29, 6);
    FUZZ_CHECK(label != files::summary_orbit::label_2000.cp932);
    if (label == files::summary_orbit::label_1950.cp932) {
        in.replace(29, 6, files::summary_orbit::label_2000.cp932);
        FUZZ_CHECK(out == in);
        return;
    }
    const bool radiant = at(in, 27) == '.' && at(in, 33) == '.';
    const bool elements = at(in, 65) == '.' && at(in, 71) == '.' && at(in, 77) == '.';
    same_outside(in, out, {{23, radiant ? 34 : 0}, {61, elements ? 78 : 0}});
    if (radiant) FUZZ_CHECK(at(out, 27) == '.' && at(out, 33) == '.');
    if (elements) FUZZ_CHECK(at(out, 65) == '.' && at(out, 71) == '.' && at(out, 77) == '.');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> records = records_in(file);

    for (std::string_view answer : {"3 ", "4 ", "14"}) {
        eqconv::fuzz::Scratch::get().run([&] {
            {
                std::ofstream f("in.dat", std::ios::binary);
                f.write(file.data(), static_cast<std::streamsize>(file.size()));
            }
            eqconv::StringSource in{std::string(answer) + "\nin.dat\nout.dat\n"};
            eqconv::StringSink out;
            int status = -1;
            {
                eqconv::dialogue::Console console(in, out, eqconv::texts::Encoding::shift_jis);
                status = eqconv::dialogue::run_dialogue(console);
            }
            FUZZ_CHECK(status == 0 || status == 1);
            if (!std::filesystem::exists("out.dat")) return;  // no file modes in this build
            std::ifstream f("out.dat", std::ios::binary);
            const std::vector<std::string> lines =
                lines_of(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
            FUZZ_CHECK(lines.size() <= records.size());

            const bool orbit = answer == "3 ";
            for (std::size_t k = 0; k < lines.size(); ++k) {
                if (orbit)
                    check_orbit_line(records[k], lines[k]);
                else
                    check_wqf_line(records[k], lines[k], k, answer == "4 ");
            }
            if (status != 0) return;
            std::size_t expected = records.size();
            if (orbit)
                for (std::size_t k = 0; k < records.size(); ++k)
                    if (refused(records[k])) {
                        expected = k;
                        break;
                    }
            FUZZ_CHECK(lines.size() == expected);
        });
    }
    return 0;
}
