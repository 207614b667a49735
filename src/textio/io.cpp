/*
 * Connects units to byte streams and moves whole records through them. A write builds its record
 * in a scratch string and passes it to put_record, which adds the line end. A read goes through
 * read_record, which takes the next record from the unit's RecordReader and counts it; scan_record
 * then fills the items. open_old gives a file unit a reader and open_new a sink, and a transfer in
 * the other direction throws IoError. The overloads with a status variable wrap the throwing ones.
 * Call finish at the end of a run, because the destructor ignores a failed close.
 */
#include "textio/io.hpp"

#include "textio/error.hpp"
#include "textio/transfer.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eqconv::textio {
namespace {

// Files are opened in binary mode, so these two bytes reach them unchanged on Windows too.
constexpr std::string_view line_end = "\r\n";

// Built piece by piece: `"\"" + std::string(name)` draws a false -Wrestrict
// warning from g++ 12 at -O3.
std::string in_quotes(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

std::string open_reason(int err) {
    if (err == ENOENT) return "not found";
    if (err == EACCES) return "permission denied";
    if (err == EEXIST) return "already exists";
    return err ? std::strerror(err) : "unknown error";
}

std::string unit_name(Unit unit) {
    return unit == Unit::input ? "input file" : unit == Unit::output ? "output file" : "console";
}

// Lead byte of a two-byte Shift-JIS character.
bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

struct Io::File {
    std::string name;
    std::FILE* handle = nullptr;
    std::unique_ptr<StdioSource> source;
    std::unique_ptr<RecordReader> reader;
    std::unique_ptr<StdioSink> sink;
    long records = 0;

    // Disconnects: the file is closed and the unit forgotten.
    void reset() {
        // The reader refers to the source, and source and sink use the handle without owning it,
        // so the handle is closed last. A null handle is skipped, which lets reset run twice and
        // lets finish take the handle away first.
        reader.reset();
        source.reset();
        sink.reset();
        if (handle) std::fclose(handle);
        handle = nullptr;
        name.clear();
        records = 0;
    }
    ~File() { reset(); }
    bool connected() const { return handle != nullptr; }
};

Io::Io(ByteSource& console_in, ByteSink& console_out)
    : console_in_(console_in),
      console_out_(console_out),
      console_reader_(console_in, false),
      input_(std::make_unique<File>()),
      output_(std::make_unique<File>()) {}

Io::~Io() = default;

// Const, yet the File it returns can be changed: constness stops at the unique_ptr and does not
// reach what it points to.
Io::File& Io::file(Unit unit) const {
    if (unit == Unit::input) return *input_;
    if (unit == Unit::output) return *output_;
    throw IoError("the console is not a file");
}

RecordReader& Io::reader(Unit unit) {
    if (unit == Unit::console) return console_reader_;
    File& f = file(unit);
    if (!f.reader) throw IoError("read from " + unit_name(unit) + ", which is not open for reading");
    return *f.reader;
}

ByteSink& Io::sink(Unit unit) {
    if (unit == Unit::console) return console_out_;
    File& f = file(unit);
    if (!f.sink) throw IoError("write to " + unit_name(unit) + ", which is not open for writing");
    return *f.sink;
}

void Io::put_record(Unit unit, std::string_view bytes, bool with_line_end) {
    ByteSink& out = sink(unit);
    out.write(bytes);
    if (with_line_end) out.write(line_end);
    // An empty write without a line end leaves the flag as it was, since the cursor has not moved.
    // After a prompt it stays true until a record with a line end goes out.
    if (unit == Unit::console) console_mid_line_ = !with_line_end && (console_mid_line_ || !bytes.empty());
}

void Io::list(std::initializer_list<std::string_view> texts) {
    record_.clear();
    for (std::string_view t : texts) record_.append(t);
    // A record longer than the limit continues in a further record, never
    // splitting a two-byte character.
    std::string_view rest = record_;
    // Exactly 1024 bytes still go out as one record after the loop, and empty input gives one
    // empty line.
    while (rest.size() > max_record) {
        std::size_t cut = 0;
        // Steps from the start of the record, because a trail byte can have the value of a lead
        // byte and the bytes near the limit do not tell which is which. With a two-byte character
        // at offset 1023, 1023 + 2 exceeds 1024, so cut stays 1023 and the pair opens the next
        // record.
        for (std::size_t i = 0; i < max_record;) {
            std::size_t step = is_lead_byte(static_cast<unsigned char>(rest[i])) ? 2 : 1;
            if (i + step > max_record) break;
            i += step;
            cut = i;
        }
        put_record(Unit::console, rest.substr(0, cut), true);
        rest.remove_prefix(cut);
    }
    put_record(Unit::console, rest, true);
}

void Io::write(Unit unit, const Format& format, std::initializer_list<OutItem> items) {
    // The record is complete before put_record sends anything, so a FormatError leaves none of it
    // in the unit.
    bool no_advance = build_record(record_, format, std::span<const OutItem>(items.begin(), items.size()));
    put_record(unit, record_, !no_advance);
}

bool Io::read_record(Unit unit, std::string_view& record, AtEnd at_end) {
    if (unit == Unit::console) console_out_.flush();
    RecordReader& r = reader(unit);
    if (!r.next(in_record_)) {
        if (at_end == AtEnd::branch) return false;
        if (unit == Unit::console) throw IoError("end of input on the console");
        throw IoError("end of " + unit_name(unit) + " " + in_quotes(file(unit).name));
    }
    // Counted before any field is scanned, so after a FieldError in the fifth record records_read
    // gives 5, the record at fault.
    if (unit == Unit::console)
        ++console_records_;
    else
        ++file(unit).records;
    record = in_record_;
    return true;
}

bool Io::read(Unit unit, const Format& format, std::initializer_list<InItem> items, AtEnd at_end) {
    std::string_view record;
    if (!read_record(unit, record, at_end)) return false;
    scan_record(record, max_record, format, std::span<const InItem>(items.begin(), items.size()));
    return true;
}

void Io::read(Unit unit, const Format& format, std::initializer_list<InItem> items, int& status) {
    try {
        // The branch mode turns end of file into -1. An IoError of any kind gives 1, also when the
        // unit is not open for reading.
        status = read(unit, format, items, AtEnd::branch) ? 0 : -1;
    } catch (const IoError&) {
        status = 1;
    }
}

namespace {

// An open with a status variable: a failure sets it and leaves the unit
// unconnected (`disconnect`) instead of ending the run.
template <typename Open, typename Disconnect>
void with_status(Open open, Disconnect disconnect, int& status) {
    try {
        open();
        status = 0;
    } catch (const IoError&) {
        disconnect();
        status = 1;
    }
}

}  // namespace

void Io::open_old(Unit unit, std::string_view name) {
    File& f = file(unit);
    f.reset();
    std::string path(name);
    std::error_code ec;
    // On Linux fopen can open a directory for reading and only the first read fails, hence the
    // test beforehand. If the test itself fails, the result is false and fopen below supplies the
    // reason.
    if (std::filesystem::is_directory(path, ec))
        throw IoError("cannot open " + unit_name(unit) + " " + in_quotes(name) + ": it is a directory");
    // Cleared so that a code left by an earlier call cannot be reported as the cause.
    errno = 0;
    std::FILE* h = std::fopen(path.c_str(), "rb");
    if (!h) throw IoError("cannot open " + unit_name(unit) + " " + in_quotes(name) + ": " + open_reason(errno));
    f.name = path;
    f.handle = h;
    f.source = std::make_unique<StdioSource>(h, false, unit_name(unit) + " " + in_quotes(name));
    f.reader = std::make_unique<RecordReader>(*f.source, true);
}

void Io::open_old(Unit unit, std::string_view name, int& status) {
    with_status([&] { open_old(unit, name); }, [&] { file(unit).reset(); }, status);
}

void Io::open_new(Unit unit, std::string_view name, int& status) {
    with_status([&] { open_new(unit, name); }, [&] { file(unit).reset(); }, status);
}

void Io::open_new(Unit unit, std::string_view name) {
    File& f = file(unit);
    f.reset();
    std::string path(name);
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is missing counts as existing
    // and is refused too.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        throw IoError("cannot create " + unit_name(unit) + " " + in_quotes(name) + ": it already exists");
    errno = 0;
#ifdef _WIN32
    // The C runtime of MinGW knows no "x"; the test above stands alone.
    std::FILE* h = std::fopen(path.c_str(), "wb");
#else
    // "x": never write through a file that appeared since the test above.
    std::FILE* h = std::fopen(path.c_str(), "wbx");
#endif
    if (!h) throw IoError("cannot create " + unit_name(unit) + " " + in_quotes(name) + ": " + open_reason(errno));
    f.name = path;
    f.handle = h;
    // setvbuf has to come before the first write to the stream; with a null buffer the library
    // allocates the space itself.
    std::setvbuf(h, nullptr, _IOFBF, 1 << 16);
    f.sink = std::make_unique<StdioSink>(h, unit_name(unit) + " " + in_quotes(name));
}

void Io::close_delete(Unit unit) {
    File& f = file(unit);
    if (!f.connected()) return;
    // Copied because reset clears the name. The file is closed before the removal, since Windows
    // normally refuses to remove an open one.
    std::string path = f.name;
    f.reset();
    if (std::remove(path.c_str()) != 0)
        throw IoError("cannot remove " + unit_name(unit) + " " + in_quotes(path) + ": " + open_reason(errno));
}

const std::string& Io::name(Unit unit) const {
    static const std::string console = "the console";
    return unit == Unit::console ? console : file(unit).name;
}

long Io::records_read(Unit unit) const {
    return unit == Unit::console ? console_records_ : file(unit).records;
}

void Io::finish() {
    console_out_.flush();
    for (File* f : {input_.get(), output_.get()}) {
        if (!f->connected()) continue;
        std::string path = f->name;
        bool writing = f->sink != nullptr;
        std::FILE* h = f->handle;
        // Taken out of the File so that reset does not close it: the result of fclose is needed
        // here, as buffered bytes may be written only then and a full disk shows up at that point.
        // A failed close of an input file loses no data and is passed over.
        f->handle = nullptr;
        f->reset();
        if (std::fclose(h) != 0 && writing)
            throw IoError("cannot complete output file " + in_quotes(path) + ": " + open_reason(errno));
    }
}

void Io::report(std::string_view message) noexcept {
    try {
        console_out_.flush();
    } catch (...) {
    }
    // A separate try, so that a failed flush above does not stop the report from being attempted.
    try {
        if (console_mid_line_) console_out_.write(line_end);
        console_mid_line_ = false;
        console_out_.write(message);
        console_out_.write(line_end);
        console_out_.flush();
    } catch (...) {
    }
}

}  // namespace eqconv::textio
