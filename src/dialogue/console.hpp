// The console of the dialogue: typed records in, screen records out.  Every
// byte the dialogue shows or reads goes through here.
#pragma once

#include "eqconv/streams.hpp"
#include "eqconv/formatted_records.hpp"
#include "eqconv/lines.hpp"
#include "eqconv/texts.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

namespace eqconv::dialogue {

class Console {
public:
    // Texts are shown in `encoding`; what is typed is taken as bytes.
    Console(ByteSource& in, ByteSink& out, texts::Encoding encoding);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    std::string_view bytes(const texts::Text& t) const { return t.in(encoding_); }

    // List output: one record of the texts back to back, each in full, then
    // CR LF.  A record over 1024 bytes continues in a further record, never
    // splitting a character.
    void list(std::initializer_list<texts::Text> texts);

    // One record built with `format` from `items`, then CR LF, unless the
    // format holds "$": then the cursor stays behind the record.
    void write(const records::Format& format, std::initializer_list<records::OutItem> items = {});

    // The next typed record (at most 1024 bytes; `cut` when the line was
    // longer and its end was dropped).  Output is shown before the read
    // waits.  The end of the input is an Error: the dialogue always expects
    // an answer.
    struct Typed {
        std::string_view bytes;  // valid until the next read
        bool cut;
    };
    Typed read_record();

    // The next typed record read with `format` into `items` (A2, A20, A80).
    void read(const records::Format& format, std::initializer_list<records::InItem> items);

    // Shows everything written so far.
    void flush();

    // An error report: held-back output first, then the message as one
    // record, on a line of its own also when a prompt left the cursor behind
    // it.  Never throws.
    void report(std::string_view message) noexcept;

private:
    void put_record(std::string_view bytes, bool line_end);

    ByteSink& out_;
    records::RecordReader in_;
    texts::Encoding encoding_;
    bool mid_line_ = false;  // the last record was a prompt
    // Scratch record, reused so that lines do not allocate.  A typed record
    // is a view into the reader's buffer: it survives the writes made before
    // the next read.
    std::string record_;
};

}  // namespace eqconv::dialogue
