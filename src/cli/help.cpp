#include "help.hpp"

#include "eqconv/streams.hpp"
#include "eqconv/version.hpp"

#include <cstdio>

namespace eqconv::cli {

const std::string_view program_help = R"(Usage: eqconv [--encoding=ENCODING]
  or:  eqconv COMMAND [OPTION]... [OPERAND]...
  or:  eqconv --help | --version
Move positions and meteor orbits from one equinox to another.

Without a command, eqconv runs its interactive dialogue (in Japanese): a menu,
then values typed at the keyboard or a file to convert.

Commands:
  radec      precess right ascension and declination between two epochs
  elements   convert the orbital elements omega, Omega, i between the
             ecliptics and equinoxes of two epochs
  sollong    move a solar longitude between the ecliptics and equinoxes of
             two epochs
  wqf        convert WQF data files between 1950.0 and 2000.0
  summary    convert summary orbit files from 1950.0 to 2000.0

Options:
  --encoding=ENCODING  write the dialogue's screens in ENCODING: shift_jis or
                         utf-8 (default: utf-8 when standard output is a
                         terminal whose locale is UTF-8, shift_jis otherwise;
                         on Windows always shift_jis, code page 932)
  --help               display this help and exit
  --version            output version information and exit

'eqconv COMMAND --help' shows the options of a command.  Results go to
standard output, messages to standard error.

Exit status: 0 success, 1 a data or file error, 2 a usage error.
)";

const std::string_view radec_help = R"(Usage: eqconv radec [OPTION]... [ALPHA DELTA]...
Precess right ascension ALPHA and declination DELTA from the mean equator
and equinox of one epoch to that of another.  Between plain years this is
the dialogue's precession, with Newcomb's angles.  Without operands,
positions are read from standard input, one a line.

Options:
  --from=EPOCH   the epoch of the input (default 1950)
  --to=EPOCH     the epoch of the output (default 2000)
  --in=FORM      how positions are written:
                   auto  each value in degrees, or h:m:s (alpha) and d:m:s
                         (delta) when it holds a colon (the default)
                   deg   degrees only
                   hms   h:m:s and d:m:s, with colons or as three numbers
                         separated by blanks: 12 30 45.25 -05 15 45.2
  --out=FORM     deg: alpha in [0, 360) and delta in degrees (the default);
                 hms: alpha as hh:mm:ss and delta as +dd:mm:ss
  --digits=N     decimals of degrees, 0 to 12 (default 6); with --out=hms
                   seconds of time get N-2 and seconds of arc N-3
  --help         display this help and exit

A line holds alpha, then delta, then anything (a name, a magnitude): that
annotation is written after the converted values, with the blanks before
it.  Blank lines and lines whose first non-blank character is '#' are
copied.  Output lines end in LF.  Values are read strictly: alpha 0 to 360
degrees (or 0 to 23 hours), delta -90 to 90, minutes and seconds below 60;
a sign on a zero degree part is kept (-00:30:00 is south).  A value that is
not a number, or out of range, stops the run with its line and column and
exit status 1.  Rounding is half away from zero, as the dialogue's.

Between B1950 and J2000 the rigorous FK4 to FK5 transformation with the
E-terms of aberration (ERFA eraFk45z, eraFk54z back); between J2000 and a
date IAU 2006 precession (ERFA eraPmat06); B1950 to a date through J2000.
No proper motion, nutation or aberration is applied.
)";

const std::string_view radec_examples = R"(
Examples:
  eqconv radec 123.4 12.3
  eqconv radec --from 2000 --to 1950 --out hms 12:30:45.25 -05:15:45.2
  eqconv radec --from B1950 --to J2000 --in hms --digits 3 < positions.txt
  eqconv radec --from J2000 --to 2026-12-14 83.633 22.014
)";

const std::string_view elements_help = R"(Usage: eqconv elements [OPTION]... [OMEGA NODE INC]...
Convert the argument of perihelion OMEGA, the longitude of the ascending
node NODE and the inclination INC from the ecliptic and equinox of one epoch
to those of another, through the orbit's orientation vectors.  Between 1950
(FK4) and 2000 (FK5), and between B1950 and J2000, with the dialogue's FK4
to FK5 matrix and obliquities (back by the inverse rotation); between J2000
and a date with the IAU 2006 ecliptic (ERFA eraEcm06); B1950 to a date
through J2000.  Every orbit goes through its vectors, also one in the
ecliptic, so the result is continuous in INC.  Without operands, orbits are
read from standard input, one a line.

Options:
  --from=EPOCH   the epoch of the input (default 1950); of the plain years
                   only 1950 and 2000
  --to=EPOCH     the epoch of the output (default 2000)
  --digits=N     decimals, 0 to 12 (default 6)
  --help         display this help and exit

Values in degrees: OMEGA and NODE 0 to 360, INC 0 to 180; written with
OMEGA and NODE in [0, 360).  Annotations, blank lines and '#' lines are
copied as for 'eqconv radec'; a bad value stops the run with its line and
column and exit status 1.
)";

const std::string_view elements_examples = R"(
Examples:
  eqconv elements 100 200 30
  eqconv elements --from J2000 --to 2026-12-14 < orbits.txt
)";

const std::string_view sollong_help = R"(Usage: eqconv sollong --from=EPOCH --to=EPOCH [OPTION]... [L]...
Move a solar longitude L (the Sun's ecliptic longitude, degrees) from the
ecliptic and equinox of one epoch to those of another, through the same
rotations as 'eqconv elements'; B1950 to J2000 adds about 0.698 degree.
The Sun's latitude on the new ecliptic (below 0.007 degree for B1950 to
J2000) is dropped.  Without operands, longitudes are read from standard
input, one a line.

Options:
  --from=EPOCH   the epoch of the input; required
  --to=EPOCH     the epoch of the output; required
  --digits=N     decimals, 0 to 12 (default 6)
  --help         display this help and exit

L from 0 to 360 degrees, written in [0, 360).  Annotations, blank lines and
'#' lines are copied as for 'eqconv radec'; a bad value stops the run with
its line and column and exit status 1.
)";

const std::string_view sollong_examples = R"(
Example:
  eqconv sollong --from B1950 --to J2000 140.0
)";

const std::string_view wqf_help = R"(Usage: eqconv wqf --to=EPOCH [OPTION]... [IN]...
Convert WQF data files between the equinoxes 1950.0 and 2000.0, as the
dialogue's answers 4 and 14 do: the same bytes out, CR LF line ends, the
conversion marker on the first line.  IN '-' or no IN: standard input.

Options:
  --to=EPOCH             2000 (from 1950.0) or 1950 (from 2000.0); required
  --force                convert an input whose first line carries the
                           marker of this conversion already
  -o, --output=FILE      write to FILE ('-': standard output); one IN only
  -d, --directory=DIR    write each IN to DIR under its own name
  --help                 display this help and exit

Without -o or -d the one IN goes to standard output.  A file is written
beside its target and takes its place only when every IN converted; on any
error or interruption every target keeps what it held.  An output that is
an input (any name of it) is refused.

Examples:
  eqconv wqf --to 2000 meteors.dat -o meteors2000.dat
  eqconv wqf --to 1950 -d converted/ *.dat
)";

const std::string_view summary_help = R"(Usage: eqconv summary [OPTION]... [IN]...
Convert summary orbit files from the equinox 1950.0 to 2000.0, as the
dialogue's answer 3 does: the same bytes out, CR LF line ends, the header
label (1950) made (2000).  An input labelled (2000) was converted before
and is refused.  IN '-' or no IN: standard input.

Options:
  -o, --output=FILE      write to FILE ('-': standard output); one IN only
  -d, --directory=DIR    write each IN to DIR under its own name
  --help                 display this help and exit

Without -o or -d the one IN goes to standard output.  A file is written
beside its target and takes its place only when every IN converted; on any
error or interruption every target keeps what it held.  An output that is
an input (any name of it) is refused.

Example:
  eqconv summary orbits.txt -o orbits2000.txt
)";

const std::string_view epoch_help = R"(
Epochs (EPOCH):
  1950, 1987.25         a plain decimal year: Newcomb's precession between
                          decimal years, the dialogue's model
  B1950                 the FK4 system at B1950.0
  J2000                 the FK5/ICRS catalogue frame at J2000.0
  J2026.95              the mean equator and equinox of a Julian epoch (TT)
  2026-12-14, 2026-12-14T06:30
                        the mean equator and equinox of a date and time
                          (TT, proleptic Gregorian calendar)
  JD2461023.5           the same for a Julian date (TT)
A plain year cannot be paired with the other forms.
)";

const std::string_view version_text = "eqconv " EQCONV_VERSION "\n";

void print_text(std::string_view text) {
    StdioSink out(stdout, "standard output");
    out.write(text);
    out.flush();
}

}  // namespace eqconv::cli
