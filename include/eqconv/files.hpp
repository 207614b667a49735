// eqconv/files.hpp: the two fixed-column files of meteor work.
//
// The summary orbit file (one orbit a line: the radiant alpha, delta and the
// elements omega, Omega, i, from the equinox 1950.0 to 2000.0) and the WQF
// data file (right ascension in hours, minutes, seconds and declination in
// degrees, minutes, seconds, 1950.0 to 2000.0 or back).
//
// Both are converted line by line in constant memory.  A line is taken as its
// first 78 bytes (a shorter one filled up with blanks), a field is converted
// only where the decimal points of its group stand in their columns, every
// other byte is copied, and each line is written without trailing blanks and
// with CR LF.  Input lines may end in LF or CR LF; a byte 1A ends the input.
// Positions are precessed with Newcomb's angles (eqconv/precession.hpp), the
// elements turned with the FK4 to FK5 matrix (eqconv/elements.hpp).
//
// Checks: unless `lenient` is asked for, an input is refused (BadFieldError,
// at its line and columns) for a value out of its range (alpha 0 to 360
// degrees, delta -90 to 90, omega and Omega 0 to 360, i 0 to 180; in a WQF
// line hours 0 to 24, degrees 0 to 90, minutes below 60, seconds up to 60),
// a comma where a decimal point stands between digits, and when no line
// holds a group to convert (a file of another kind).  A UTF-8 byte-order
// mark at the start, which would shift every column of the first line, is
// refused always.  Lenient, an input without that mark converts as the
// dialogue converts it.
//
// Errors: BadFieldError for a field that is not a number where its points
// stand, or that the checks refuse; AlreadyConvertedError for an input
// converted before; FileError for what cannot be read or written
// (eqconv/errors.hpp).  Lines written before an error stay in the sink; the
// file functions below never leave a partial output in place of a file.
#pragma once

#include "eqconv/streams.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eqconv {

// The conversion of a WQF data file: from 1950.0 to 2000.0 or back.
enum class WqfDirection : std::uint8_t { to_2000, to_1950 };

struct WqfOptions {
    WqfDirection direction = WqfDirection::to_2000;
    // Refuse (AlreadyConvertedError) an input whose first line already
    // carries the marker of this direction.
    bool refuse_marked = false;
    // Convert values out of range and a file of another kind as the
    // dialogue does, instead of refusing them.
    bool lenient = false;
};

struct SummaryOrbitOptions {
    // As WqfOptions::lenient.
    bool lenient = false;
};

// What a conversion did: the lines written, of which `converted` had a value
// converted and `copied` none (a header, a comment, a blank line; the marker
// or the label may have been written on it).
struct ConversionCounts {
    std::uint64_t lines = 0;
    std::uint64_t converted = 0;
    std::uint64_t copied = 0;
    // Tables converted with a drift: rows whose radiant was not moved, for
    // want of its drift or solar longitude.
    std::uint64_t unmoved = 0;
};

// The marker written into columns 56-78 of the first line of a converted WQF
// file: "[1950.0→2000.0 変換済]" or "[2000.0→1950.0 変換済]", 23 bytes of
// Shift-JIS.
std::string_view wqf_marker(WqfDirection direction);

// convert_summary_orbit: reads `in` to its end and writes the converted lines
// to `out`.  Radiants are precessed from 1950.0 to 2000.0 and elements turned
// from the ecliptic and equinox of 1950.0 to those of 2000.0; a line whose
// columns 30-35 hold "(1950)" gets "(2000)" there instead.  A line with
// "(2000)" there refuses the input (AlreadyConvertedError): the lines before
// it have been written.  `source` names the input in reports, as in
// "input file \"orbits.txt\"" (and as SOURCE:LINE:COLUMN where a check
// refuses a line).
ConversionCounts convert_summary_orbit(ByteSource& in, ByteSink& out, std::string_view source,
                                       const SummaryOrbitOptions& options = {});

// convert_wqf: the same for a WQF data file; the first line gets the marker
// of the direction, whatever it holds.
ConversionCounts convert_wqf(ByteSource& in, ByteSink& out, const WqfOptions& options, std::string_view source);

// What a conversion refuses beyond a field that is no number where its
// points stand: `strict`, every check above; `lenient`, the byte-order mark
// only (as `lenient` in the options); `none`, not even that, as the
// dialogue converts.
enum class InputChecks : std::uint8_t { strict, lenient, none };

// convert_summary_orbit_lines, convert_wqf_lines: as convert_summary_orbit
// and convert_wqf, with the checks given apart (WqfOptions::lenient is not
// looked at) and with two names for the input: `source` names it in the
// reports, as in "input file \"orbits.txt\"", and `name` stands in front
// of LINE:COLUMN where a line is refused ("orbits.txt", "standard input").
ConversionCounts convert_summary_orbit_lines(ByteSource& in, ByteSink& out, InputChecks checks,
                                             std::string_view source, std::string_view name);
ConversionCounts convert_wqf_lines(ByteSource& in, ByteSink& out, const WqfOptions& options, InputChecks checks,
                                   std::string_view source, std::string_view name);

// The same on files: `input_path` is read, and `output_path` is replaced only
// when the whole input converted.  The output is written to a temporary file
// in its folder (held open meanwhile) and renamed over the target at the
// end, with the replaced file's permission bits (and owner and group where
// the process may set them); on any failure the target is left as it was
// and no temporary file remains.  A character device or a FIFO named as
// output (/dev/null, a pipe) is written as it is, and so is an open
// descriptor of the process named as /dev/stdout, /dev/fd/N or
// /proc/self/fd/N (its offset and append mode kept).  A directory as output, or an output name that reaches the input file
// (another spelling, a symbolic or hard link), is refused before anything is
// written.  A name holding a zero byte is refused (FileError).
//
// `between_reads`, when given, is called after each block of the input is
// read (tens of kilobytes); an exception it throws ends the conversion, and
// the output is left as it was (a Python interpreter's Ctrl+C, a cancel
// button).
ConversionCounts convert_summary_orbit_file(const std::string& input_path, const std::string& output_path,
                                            const SummaryOrbitOptions& options = {},
                                            const std::function<void()>& between_reads = {});
ConversionCounts convert_wqf_file(const std::string& input_path, const std::string& output_path,
                                  const WqfOptions& options, const std::function<void()>& between_reads = {});

}  // namespace eqconv
