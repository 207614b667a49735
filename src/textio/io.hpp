// The units: the console and the two files of a file mode.  Every byte the
// program shows, reads or writes goes through here.
#pragma once

#include "textio/error.hpp"
#include "textio/format.hpp"
#include "textio/items.hpp"
#include "textio/stream.hpp"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace eqconv::textio {

enum class Unit : int { console = 0, input = 1, output = 2 };

// What a read does at end of file: take the end branch (the read returns
// false) or fail with an I/O error.
enum class AtEnd : bool { error, branch };

class Io {
public:
    // The console is `in` and `out`; the files are opened by name.
    Io(ByteSource& console_in, ByteSink& console_out);
    ~Io();
    Io(const Io&) = delete;
    Io& operator=(const Io&) = delete;

    // List output of texts: one console record, the texts back to back.
    void list(std::initializer_list<std::string_view> texts);

    // Formatted write of one record to a unit, with CR LF unless the format
    // holds "$".
    void write(Unit unit, const Format& format, std::initializer_list<OutItem> items = {});

    // Formatted read of one record.  At end of file: false with AtEnd::branch
    // (the items keep their values), an IoError otherwise.  Console output is
    // flushed before the console is read, so a prompt is always on the screen
    // when the read waits.
    bool read(Unit unit, const Format& format, std::initializer_list<InItem> items,
              AtEnd at_end = AtEnd::error);

    // The same read with a status variable: 0 when a record was read, a
    // negative number at end of file, a positive one on an error (a field
    // that is not a number: the items not yet read keep their values).
    // Nothing is reported.
    void read(Unit unit, const Format& format, std::initializer_list<InItem> items, int& status);

    // The next record unformatted (at most 1024 bytes), with the same end of
    // file handling; the view is valid until the next read.
    bool read_record(Unit unit, std::string_view& record, AtEnd at_end = AtEnd::error);

    // Opening and closing files.  Names are used as given (the caller trims
    // them).  Without a status variable a failure throws IoError; with one it
    // sets the status to a positive number and leaves the unit unconnected.
    void open_old(Unit unit, std::string_view name);
    void open_old(Unit unit, std::string_view name, int& status);
    void open_new(Unit unit, std::string_view name);
    void open_new(Unit unit, std::string_view name, int& status);
    void close_delete(Unit unit);

    // The path a unit is connected to (empty when it is not), and the number
    // of records read from it so far.
    const std::string& name(Unit unit) const;
    long records_read(Unit unit) const;

    // Ends the run: flushes the console and closes every file with all it
    // was given.  Throws IoError when a file cannot be completed.
    void finish();

    // Writes an error report: console output held back first, then the
    // report as one record, on a line of its own also when a prompt left the
    // cursor behind it.  Never throws.
    void report(std::string_view message) noexcept;

private:
    struct File;
    File& file(Unit unit) const;
    RecordReader& reader(Unit unit);
    ByteSink& sink(Unit unit);
    void put_record(Unit unit, std::string_view bytes, bool line_end);

    ByteSource& console_in_;
    ByteSink& console_out_;
    RecordReader console_reader_;
    long console_records_ = 0;
    bool console_mid_line_ = false;  // the last console record was a prompt
    std::unique_ptr<File> input_;
    std::unique_ptr<File> output_;
    // Scratch records, reused so that lines do not allocate.  Reading has its
    // own, so that a record handed out by read_record survives the writes
    // made before the next read.
    std::string record_;
    std::string in_record_;
};

}  // namespace eqconv::textio
