/*
 * Holds the help and version texts and prints the help page of one command. A command's page is
 * cut into pieces: a head that ends in an empty line, notes that open with one, and for several
 * commands an examples block, so that print_help can set the list from options_help between head
 * and notes without adding any spacing. A command enters through help_asked, which looks for
 * --help in its parsed arguments and hands over to print_help; that sends the pieces in order
 * through print_text to standard output. The texts are constants, written by hand: a rule changed
 * in a command must be changed here too.
 */
#include "help.hpp"

#include "eqconv/streams.hpp"
#include "eqconv/version.hpp"

#include <cstdio>

namespace eqconv::cli {

// The text starts directly after the opening parenthesis, so no empty line comes before "Usage".
// In these raw literals a closing parenthesis followed at once by a double quote ends the string,
// so that pair cannot appear inside a text. The command list is typed in, and a new command needs
// its line here.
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
  sun        the Sun's longitude at instants, or the instants of a longitude
  drift      move a radiant along its daily drift to another solar longitude
  wqf        convert WQF data files between 1950.0 and 2000.0
  summary    convert summary orbit files from 1950.0 to 2000.0
  table      convert the columns of tables (csv, GMN trajectory summaries,
             IAU MDC shower lists, UFOOrbit) between two epochs
  dcrit      the D-criteria between the orbits of tables, on one equinox
  showers    the meteor shower of each row of tables, on one equinox
  map        a map of the radiants of tables as an SVG picture
  activity   the meteors of tables counted by solar longitude (SVG or csv)

)";

// Opens with an empty line, as program_help closes with one, so that a block such as an option
// list can stand between the two. The three exit statuses are the ones the command texts below
// refer to by number.
const std::string_view program_notes = R"(
'eqconv COMMAND --help' shows the options of a command.  Results go to
standard output, messages to standard error.

Exit status: 0 success, 1 a data or file error, 2 a usage error.
)";

// A const at namespace scope is private to its source file unless it was declared extern before,
// so a text that other files use needs its declaration in help.hpp. The limit of 1024 bytes a line
// is stated again in the heads of elements and sollong; the three must change together.
const std::string_view radec_help = R"(Usage: eqconv radec [OPTION]... [ALPHA DELTA]...
Precess right ascension ALPHA and declination DELTA from the mean equator
and equinox of one epoch to that of another.  Between plain years this is
the dialogue's precession, with Newcomb's angles.  Without operands, or
with the one operand '-', positions are read from standard input, one a
line of at most 1024 bytes.

)";

// This is the full statement of how annotations, blank lines and '#' lines are treated; the notes
// of elements, sollong and drift only point to it, so a change here speaks for those commands too.
// The sign of a zero degree part needs its own mention because an integer -0 equals 0: -00:30:00
// is -0.5 degree, and without the kept sign it would read as +0.5.
const std::string_view radec_notes = R"(
A line holds alpha, then delta, then anything (a name, a magnitude): that
annotation is written after the converted values, with the blanks before
it; on standard input it must begin with a word, not a number (12 30 45
-05 15 45 is refused: read as degrees it would be alpha 12, delta 30 and
a note; write it with --in=hms).  Blank lines and lines whose first
non-blank character is '#' are copied.  Output lines end in LF.  Values are read strictly: alpha 0 to 360
degrees (or 0 to 23 hours), delta -90 to 90, minutes and seconds below 60;
a sign on a zero degree part is kept (-00:30:00 is south).  A value that is
not a number, or out of range, stops the run with its line and column and
exit status 1.  Rounding is half away from zero, as the dialogue's.

Between B1950 and J2000 the rigorous FK4 to FK5 transformation with the
E-terms of aberration (ERFA eraFk45z, eraFk54z back); between J2000 and a
date IAU 2006 precession (ERFA eraPmat06); B1950 to a date through J2000.
No proper motion, nutation or aberration is applied.
)";

// The first example names no epochs and so depends on the defaults of the options; a changed
// default changes what it shows. In the second, 12:30:45.25 is 187.68854 degrees, and the operand
// -05:15:45.2 begins with a dash, so the example holds only while such a word is taken as a value
// and not as an option.
const std::string_view radec_examples = R"(
Examples:
  eqconv radec 123.4 12.3
  eqconv radec --from 2000 --to 1950 --out hms 12:30:45.25 -05:15:45.2
  eqconv radec --from B1950 --to J2000 --in hms --digits 3 < positions.txt
  eqconv radec --from J2000 --to 2026-12-14 83.633 22.014
)";

// The words on an orbit in the ecliptic matter because at INC 0 the node is undefined and only the
// sum of OMEGA and NODE has a meaning; going through vectors avoids a special case there, and so a
// jump in the result close to it.
const std::string_view elements_help = R"(Usage: eqconv elements [OPTION]... [OMEGA NODE INC]...
Convert the argument of perihelion OMEGA, the longitude of the ascending
node NODE and the inclination INC from the ecliptic and equinox of one epoch
to those of another, through the orbit's orientation vectors.  Between 1950
(FK4) and 2000 (FK5), and between B1950 and J2000, with the dialogue's FK4
to FK5 matrix and obliquities (back by the inverse rotation); between J2000
and a date with the IAU 2006 ecliptic (ERFA eraEcm06); B1950 to a date
through J2000.  Every orbit goes through its vectors, also one in the
ecliptic, so the result is continuous in INC.  Without operands, or with
the one operand '-', orbits are read from standard input, one a line of at
most 1024 bytes.

)";

// The ranges differ on purpose between input and output: 360 is accepted for OMEGA and NODE, but a
// result is written in the half-open range, where a full turn appears as 0.
const std::string_view elements_notes = R"(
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

// In the usage lines an option outside square brackets is required and one inside them may be left
// out; here both epochs are required, unlike in radec and elements. The figure of 0.698 degree is
// the general precession of about 50.3 arcseconds a year over 50 years.
const std::string_view sollong_help = R"(Usage: eqconv sollong --from=EPOCH --to=EPOCH [OPTION]... [L]...
Move a solar longitude L (the Sun's ecliptic longitude, degrees) from the
ecliptic and equinox of one epoch to those of another, through the same
rotations as 'eqconv elements'; B1950 to J2000 adds about 0.698 degree.
The Sun's latitude on the new ecliptic (below 0.007 degree for B1950 to
J2000) is dropped.  Without operands, or with the one operand '-',
longitudes are read from standard input, one a line of at most 1024 bytes.

)";

const std::string_view sollong_notes = R"(
L from 0 to 360 degrees, written in [0, 360).  Annotations, blank lines and
'#' lines are copied as for 'eqconv radec'; a bad value stops the run with
its line and column and exit status 1.
)";

const std::string_view sollong_examples = R"(
Example:
  eqconv sollong --from B1950 --to J2000 140.0
)";

// Two usage lines, since the command works in two directions: from instants to longitudes, where
// EPOCH is given with --to, and from a longitude to instants, where it belongs to the input and is
// given with --from.
const std::string_view sun_help = R"(Usage: eqconv sun [--to=EPOCH] [OPTION]... [TIME]...
  or:  eqconv sun --longitude=L --year=Y [--from=EPOCH] [OPTION]...
Print the Sun's geometric ecliptic longitude (the solar longitude of meteor
work) at each instant TIME, on the mean ecliptic and equinox of EPOCH; or,
with --longitude and --year, the instants in year Y at which it is L.
Without TIME and --at, instants are read from standard input, one a line.

)";

// The sample times are one instant in several forms: 2458462.54649 less 2400000.5 is 58462.04649,
// and .04649 of a day is 01:06:56.7, which agrees with 01:06:56.588 within the rounding to five
// decimals. The count of one, two or none follows from the length of the year: at the mean rate of
// 0.98564736 degree a day, 365 days cover about 359.76 degrees, so a longitude can be missed, and
// 366 days about 360.75, so one can be met twice.
const std::string_view sun_notes = R"(
TIME: 2018-12-10T01:06:56.588, 2018-12-10 01:06:56.588, 2018-12-10,
JD2458462.54649 or MJD58462.04649.  A line of standard input holds a TIME,
then anything, which is copied after the longitude; blank lines and '#'
lines are copied, and a bad TIME stops the run with its line and column and
exit status 1.

The longitude is geometric and mean, as meteor catalogues give it: the
direction from the Earth's centre to the Sun's at the same instant (ERFA
eraEpv00), on the mean ecliptic of EPOCH (IAU 2006; B1950 through the same
rotation as 'eqconv sollong'; --to=date: the mean ecliptic of each instant's
own date).  Not applied: aberration (-20.5", the light time inside it) and
nutation (up to 17"); --apparent applies both (ERFA eraNut06a), on the true
ecliptic and equinox of each instant's date, as almanacs give the Sun.
Accuracy 0.00001 degree from 1900 to 2100; outside those years the Earth's
ephemeris degrades slowly, and a warning on standard error says so.
The instants of --longitude are found to 0.0001 s of this model and printed
rounded; a year holds one of them, two, or none (a longitude passed just
before 1 January and reached again just after 31 December): then nothing is
printed and the exit status is 0.
)";

// One example for each way of giving the input: an instant with --at, instants on standard input,
// and a longitude with its year.
const std::string_view sun_examples = R"(
Examples:
  eqconv sun --at=2018-12-14T12:00
  eqconv sun --to B1950 < times.txt
  eqconv sun --longitude=262.2 --year=2026
)";

// The second usage line is indented by hand to stand under the options of the first. Whatever the
// unit, the formula is the same; only n differs, as the notes explain.
const std::string_view drift_help = R"(Usage: eqconv drift --per=UNIT --dra=DRA --ddec=DDEC --from-sollong=L1
                    --to-sollong=L2 [--ra=RA --dec=DEC] [OPTION]... [ALPHA DELTA]...
Move a radiant (ALPHA, DELTA, degrees) observed at solar longitude L1 to
solar longitude L2 along its drift DRA, DDEC: ALPHA + DRA n, DELTA + DDEC n,
n the step from L1 to L2 in the drift's unit.  Without --ra, --dec and
operands, radiants are read from standard input, one a line.

)";

// Traced through the first example: the step is 136 - 140 = -4 degrees, so ALPHA becomes 48.2 -
// 5.4 = 42.8 and DELTA 58.1 - 0.48 = 57.62. In the second, -4.2 degrees divided by 0.98564736 is
// about -4.261 days, which moves ALPHA by -4.261 and DELTA by +0.426. The backslashes at line ends
// are printed as they stand, because a raw literal does not join lines. The examples are part of
// these notes, so they come without a list of epochs before them.
const std::string_view drift_notes = R"(
The step L2 - L1 is taken in (-180, 180] degrees (from 359 to 1 is +2).
Per day it is turned into days through the Sun's mean rate, 0.98564736
degree a day: the two units differ by 1.5%, which is why --per is required.
Where DELTA goes past a pole the radiant continues over it (DELTA 91 is
DELTA 89 at ALPHA + 180); ALPHA is written in [0, 360).  The radiant moves
linearly in ALPHA and DELTA as catalogues give drifts: near a pole a DRA
moves it by DRA cos(DELTA) degrees on the sky.  Both solar longitudes and
the radiant must be on one equinox.  Annotations, blank lines and '#'
lines are copied as for 'eqconv radec'.

Examples:
  eqconv drift --per=degree --dra=1.35 --ddec=0.12 --from-sollong=140 \
      --to-sollong=136 --ra=48.2 --dec=58.1
  eqconv drift --per=day --dra=1.0 --ddec=-0.1 --from-sollong=262.2 \
      --to-sollong=258 < radiants.txt
)";

// --to is required because the conversion runs both ways and nothing else in the usage line tells
// which one is meant.
const std::string_view wqf_help = R"(Usage: eqconv wqf --to=EPOCH [OPTION]... [IN]...
Convert WQF data files between the equinoxes 1950.0 and 2000.0, as the
dialogue's answers 4 and 14 do: the same bytes out, CR LF line ends, the
conversion marker on the first line.  IN '-' or no IN: standard input.

)";

// The limits on single fields and on the whole angle work together: 24 hours passes as a field and
// is 360 degrees, but 24 h 30 min is 367.5 degrees and is refused by the limit on alpha. In the
// same way 90 degrees passes, and 90 degrees 30 minutes does not. Minutes of 60 are refused, while
// seconds of exactly 60 are accepted.
const std::string_view wqf_notes = R"(
Without -o or -d the one IN goes to standard output.  A file is written
beside its target and takes its place only when every IN converted; on any
error or interruption every target keeps what it held.  An output that is
an input (any name of it) is refused.

Refused, at FILE:LINE:COLUMN with exit status 1 and nothing written unless
--lenient: hours above 24, degrees outside 0 to 90 (the sign stands in
column 22), minutes of 60 or more, seconds above 60, alpha above 360
degrees, delta beyond 90; a comma for a decimal point; an input of which no
line holds a position.  Refused always: a UTF-8 byte-order mark at the
start (it shifts every column).  Standard error reports how many lines
were converted and copied.

Examples:
  eqconv wqf --to 2000 meteors.dat -o meteors2000.dat
  eqconv wqf --to 1950 -d converted/ *.dat
)";

// There is no --to here, since the conversion runs one way only. The label in the header is what
// tells a converted file from an unconverted one, and so keeps a second run from precessing the
// same values twice.
const std::string_view summary_help = R"(Usage: eqconv summary [OPTION]... [IN]...
Convert summary orbit files from the equinox 1950.0 to 2000.0, as the
dialogue's answer 3 does: the same bytes out, CR LF line ends, the header
label (1950) made (2000).  An input labelled (2000) was converted before
and is refused.  IN '-' or no IN: standard input.

)";

// The first paragraph is the same, word for word, as in wqf_notes, because both commands make the
// same promise about their outputs; keep the two alike.
const std::string_view summary_notes = R"(
Without -o or -d the one IN goes to standard output.  A file is written
beside its target and takes its place only when every IN converted; on any
error or interruption every target keeps what it held.  An output that is
an input (any name of it) is refused.

Refused, at FILE:LINE:COLUMN with exit status 1 and nothing written unless
--lenient: alpha outside 0 to 360 degrees, delta outside -90 to 90, omega
and Omega outside 0 to 360, i outside 0 to 180; a comma for a decimal
point; an input of which no line holds a radiant or elements.  Refused
always: a UTF-8 byte-order mark at the start (it shifts every column).
Standard error reports how many lines were converted and copied.

Example:
  eqconv summary orbits.txt -o orbits2000.txt
)";

// The promise that every other byte is kept is what the long rules on width, alignment and sign in
// the notes serve.
const std::string_view table_help = R"(Usage: eqconv table --to=EPOCH [OPTION]... [IN]...
Convert the columns of tables between the mean equators, ecliptics and
equinoxes of two epochs; every other byte of a table is kept.

)";

const std::string_view table_notes = R"(
Columns are named by their header name or their number from 1; each option
may be given more than once.  Naming any column replaces the format's own
columns: gmn RAgeo,DECgeo; LAMgeo,BETgeo and LAMhel,BEThel; Sol lon;
peri,node,i; Pi,b; date column 2 (Julian date).  gmn-csv (GMN's CSV export)
the same under its snake_case names.  mdc Ra,De; LoR,LaR; LaSun, LoS, LoSb,
LoSe; peri,node,inc (an MDC list's columns are named by the header text
above them).  ufoorbit _ra_o,_dc_o and _ra_t,_dc_t; _elng,_elat; _sol;
_peri,_node,_incl; date _mjd.  GMN's RAapp and DECapp (apparent places of
date), MDC's S_LoR (the radiant's longitude from the Sun's) and every
uncertainty column are kept as they are.

With --drift a row is converted first, then its radiant moved on the equinox
of --to as 'eqconv drift' moves it (the step L - sollong taken in (-180,
180]), and its solar longitude becomes L.  The drift columns are used as they
are: the precession turns a drift by about 1.4 degrees a century, far below
what drifts are known to.  --drift is always named, also for mdc (dRa,dDe:
daily).  A row whose drift or solar longitude is missing is converted and
not moved, and counted on standard error (also with -q).

EPOCH 'date' is the mean equator and equinox of each row's own date: a
Julian date (a number from 2000000), a modified Julian date (a number below
1000000) or a date and time (2018-12-10T01:06:56.5), all taken as UTC (as
GMN and UFOOrbit write them) and turned into TT with ERFA's leap seconds.

A value keeps its field's width, alignment, quotes, decimals, leading zeros
and sign style ('+' or none, as that field has it; a negative one turning
positive takes its column's).  With --from and --to the same frame every
byte is kept.  Pi and b move as node + peri and asin(sin i sin peri) move.
Empty fields and None, nan, NaN, NAN, ... are
kept; a pair with one value missing, a field that is not a number and an
angle out of its range (a declination beyond 90) are errors at
FILE:LINE:COLUMN with exit status 1, and no output is replaced.  A gmn
or mdc file converted to anything but J2000 records "[eqconv: equinox
EPOCH]" in its comment lines; a later run takes it as --from, and refuses
another --from unless --force.  A gmn file without a record is J2000: another
--from is refused unless --force.  --keep leaves every column as it is and
appends the converted ones, each named by its name and the epoch of --to
(RAgeo_B1950), in the format's style; the file then records no equinox.  Outputs are replaced as with 'wqf': all or
none, never an input.  Standard error reports how many rows were converted
and how many lines (comments, headers, rows of missing values) copied.
)";

// The second example names its columns and both epochs because a plain csv table has no format
// that would supply them; the first relies on the format for its columns.
const std::string_view table_examples = R"(
Examples:
  eqconv table --to=date traj_summary_20190101.txt -o of_date.txt
  eqconv table --from=B1950 --to=J2000 --radec=ra,dec --sollong=sol showers.csv
)";

// With A alone, n orbits give n(n - 1)/2 pairs, 6 for 4 orbits, since no row meets itself and a
// pair is not repeated in reverse. With B, every row of A can meet every row of B.
const std::string_view dcrit_help = R"(Usage: eqconv dcrit [OPTION]... A [B]
The orbit similarity D between each orbit of table A and each of table B,
or between the orbits of A (a row is never paired with itself, and each
pair comes once), on one equinox.  A or B '-': standard input.

)";

// The index loses no pair because a lower bound never exceeds D: if the bound is already 0.2, D
// cannot be within --below=0.1. Single linkage follows chains, so if orbit 1 is close to 2 and 2
// to 3, all three share a group even when 1 and 3 are far apart. With --min-members the orbit
// counts itself, hence N - 1: for N = 3 a core needs two neighbours.
const std::string_view dcrit_notes = R"(
Columns are named as for 'eqconv table' and apply to both tables, or to
one with the options ending in -a or -b; a format has its own (gmn:
peri,node,i, q, e, RAgeo,DECgeo, Sol lon, Vgeo; mdc: peri,node,inc, q, e,
Ra,De, LaSun, Vg).  B is brought to the equinox of A (orbits, radiants and
solar longitudes) before comparing; a table recorded as converted to each
row's date is refused.  Each pair is a line: the identifier of the row in
A, the one in B, and D, separated by tabs, in the order of the rows of A,
then of B.  A row's identifier is --id, else its format's own (ufoorbit
_ID1/_localtime, mdc Code/AdNo, gmn the trajectory), else its first field,
else its line number.

With --below, each orbit is compared only with the orbits that a lower
bound of the criterion puts within D (an index on q, e and the pole of the
orbit's plane, or U, cos theta, phi and lambda for D_N): the same pairs and
D as comparing every pair, in a time that grows with the close pairs.
--groups writes each orbit of A and its group, separated by a tab: the
connected components of the pairs (single linkage), or with --min-members
DBSCAN's rule (a core has N - 1 neighbours or more; a border orbit joins the
group of its first core in table order), numbered from 0 by their first
orbit in the table; -1 for an orbit in no group.  With --append, table A
itself is written (to -o FILE all or nothing) with the column 'group'
appended in its own style.

A row with a value needed missing (empty, None, nan, ...) is left out and
counted on standard error; a value that is not a number, a q or e outside
0 to 1000, a Vg outside 0 to 1000 km/s or an i outside 0 to 180 is an error
at FILE:LINE:COLUMN with exit status 1.  An unknown equinox is exit status
2.  The tables are held in memory as numbers (a few hundred bytes a row at
most); the pairs are written as they come.
)";

// In the second example table B is in J2000 and is brought to the B1950 of table A before
// comparing, so the order of the operands decides the equinox used.
const std::string_view dcrit_examples = R"(
Examples:
  eqconv dcrit --below=0.1 traj_summary_20191214.txt
  eqconv dcrit --from-a=B1950 --from-b=J2000 --orbit=w,node,i --q=q --e=e \
      --nearest=3 showers1950.csv showers2000.csv
)";

// Each term of the sum is at most 1 for a row that passes its limits, so the sum runs from 0 to 3.
// With W 1, F 1 and P 10, a row half a degree away in solar longitude, at half the dispersion and
// 5 percent off in Vg scores 0.5 + 0.5 + 0.5 = 1.5, and loses to a reference row that scores less.
const std::string_view showers_help = R"(Usage: eqconv showers [OPTION]... [FILE]...
Associate each row of a table (csv, GMN trajectory summary, IAU MDC shower
list, UFOOrbit) with a meteor shower and fill its IAU number and code
columns.  The radiant, solar longitude and Vg are brought to J2000 before
they are matched.  A row belongs to a reference row when its solar longitude
is within W of the row's, its sun-centred radiant (longitude minus solar
longitude, latitude) within the row's dispersion times F (or R), and its Vg
within P percent; the best of those is the one of the smallest
|dL|/W + distance/limit + (100|dVg|/Vg)/P, the first in the table on a tie.
Without FILE, or with '-', standard input is read.

)";

// The drift units differ between the kinds of reference: per degree of solar longitude in an
// established showers list, per day in an MDC list. The two differ by 1.5 percent, as the drift
// notes say, so they must not be read alike.
const std::string_view showers_notes = R"(
A GMN summary needs no options: Sol lon, LAMgeo,BETgeo and Vgeo are read and
its IAU No and IAU code columns rewritten, each keeping its width; a
sporadic is written as the file writes it (-1, ...).  mdc: Ra,De, LaSun,
Vg; ufoorbit: _elng,_elat, _sol, _vg; GMN's CSV export: its own columns.
Other tables name their columns as for 'eqconv table'.  --code-columns
names the two columns to fill; a table without them (and any with --keep)
gets two columns appended, iau_no and iau_code, in its format's style; a
sporadic leaves them empty (gmn: -1, ...).  A row with a value missing is a sporadic; a value that
is not a number or out of its range is an error at FILE:LINE:COLUMN with
exit status 1, and no output is replaced.  A gmn or mdc file records the
reference and the criteria in its first line ("[eqconv: showers gmn
2023-05-18, W 1, F 1, P 10]").

References: the GMN table answers "which shower, as GMN counts it today"
(radiants and dispersions measured along each shower's activity); an
established showers list (RMS/UKMON: IAU No|IAU Code|...|Sol begin|Sol
max|Sol end|RA|Dec|dRA|dDec|Vg, drifts per degree of solar longitude) or an
IAU MDC list (LaSun, Ra, De, daily dRa, dDe, Vg; rows of status below 0 left
out) answers "which named shower of the literature is near", with a fixed
radius.
)";

// The second example names the radiant, solar longitude, speed and code columns one by one, as a
// csv table has none of its own; --from is there because matching is done on J2000.
const std::string_view showers_examples = R"(
Examples:
  eqconv showers --summary traj_summary_20191214.txt -o associated.txt
  eqconv showers --from=B1950 --radec=ra,dec --sollong=sol --vg=vg \
      --code-columns=iau_no,iau_code meteors.csv
)";

// Bringing the tables to one equinox first is what lets files of different epochs share a picture;
// without it the same radiant would appear about 0.7 degree apart between 1950 and 2000.
const std::string_view map_help = R"(Usage: eqconv map [OPTION]... [FILE]...
A map of the radiants of the tables FILE (none or '-': standard input) as a
self-contained SVG picture, every table brought to one equinox first.

)";

// Subtracting the solar longitude takes out the Earth's motion round the Sun: a radiant at lambda
// 170 when the Sun is at 260 gives -90, that is 270, and falls on the apex at the centre.
// Longitude grows to the left because the sky is seen from inside.
const std::string_view map_notes = R"(
The tables are read as 'eqconv table' reads them, with the columns of its
formats (gmn: LAMgeo,BETgeo or RAgeo,DECgeo, Sol lon, Vgeo and its IAU code;
mdc: Ra,De, LaSun, Vg, Code; ufoorbit: _ra_o,_dc_o, _sol, _vg); a csv table
names its columns and its equinox (--from).  Sun-centred maps show lambda
minus the solar longitude and beta on the ecliptic of J2000, the apex of the
Earth's way (270 degrees) at the centre; ecliptic and equatorial maps are on
--to.  Longitude increases to the left.  A row without its radiant or solar
longitude (or its velocity, coloured by Vg) is skipped and counted on
standard error.  The picture is written as the rows come, or to FILE with
-o, which is replaced only when the picture is complete.
)";

// The pattern with '*' is expanded by the shell, so the command receives a list of files and draws
// them into one picture.
const std::string_view map_examples = R"(
Examples:
  eqconv map --color=shower traj_summary_201812.txt -o december.svg
  eqconv map --kind=density --projection=hammer traj_summary_2019*.txt -o year.svg
  eqconv map --frame=equatorial --from=B1950 --radec=ra,dec --sollong=sol \
      showers1950.csv -o showers.svg
)";

// Counts are on J2000 whatever the equinox of the tables, so that bins of different tables can be
// added up.
const std::string_view activity_help = R"(Usage: eqconv activity [OPTION]... [FILE]...
The meteors of the tables FILE (none or '-': standard input) counted in bins
of solar longitude on the ecliptic and equinox of J2000, by shower where the
tables have shower codes: stacked bars as an SVG picture, or csv numbers.

)";

// The arc in the picture is what remains after the largest empty gap: meteors at 350, 5 and 10
// degrees leave 340 degrees empty from 10 to 350, so the picture runs from 350 across 0 to 10. The
// csv keeps the whole circle, so its rows do not depend on where the meteors lie.
const std::string_view activity_notes = R"(
The tables and their columns are read as for 'eqconv map'; only the solar
longitude (and the code) is needed.  --csv writes one row per bin of the
whole circle: the bin's starting solar longitude, then the count of each
shower code (in the order of the codes), then the sporadics ('sporadic');
a table without codes gives the one column 'count'.  The picture shows the
shortest arc of solar longitude holding every meteor, across 0 degrees
where it wraps.
)";

// The plain years a command takes: any decimal year (radec), or 1950 and
// 2000 alone (the commands on the ecliptic).
const std::string_view decimal_years_help = R"(
Epochs (EPOCH):
  1950, 1987.25         a plain decimal year: Newcomb's precession between
                          decimal years, the dialogue's model
)";
// Like decimal_years_help, this opens the list "Epochs (EPOCH):" and ends without an empty line,
// because epoch_help carries the list on.
const std::string_view two_plain_years_help = R"(
Epochs (EPOCH):
  1950, 2000            a plain year: only 1950 (FK4) and 2000 (FK5), with
                          the dialogue's FK4 to FK5 matrix
)";

// Starts with an indented entry and no heading, so it makes sense only after one of the two texts
// above. The sample epochs lie close together: J2026.95 is 2451545.0 + 26.95 x 365.25 = JD
// 2461388.4875, 18 minutes before 2026-12-14 0h, while the Julian date shown is one year earlier,
// as its text says.
const std::string_view epoch_help = R"(  B1950                 the FK4 system at B1950.0
  J2000                 the FK5/ICRS catalogue frame at J2000.0
  J2026.95              the mean equator and equinox of a Julian epoch (TT)
  2026-12-14, 2026-12-14T06:30
                        the mean equator and equinox of a date and time
                          (TT, proleptic Gregorian calendar)
  JD2461023.5           the same for a Julian date (TT), here 2025-12-14 0h
A plain year cannot be paired with the other forms.
)";

// The pieces are joined by the compiler, which works only while EQCONV_VERSION is a macro that
// expands to a string literal; a variable or a bare number would not compile.
const std::string_view version_text = "eqconv " EQCONV_VERSION "\n";

// Makes a new sink over stdout for each piece and empties it before returning, so the pieces of a
// page arrive in the order of the calls and none waits in a sink that is about to go.
void print_text(std::string_view text) {
    StdioSink out(stdout, "standard output");
    out.write(text);
    // Flushed by name and not left to the end of the sink's life, since a destructor is a poor
    // place to report a failed write.
    out.flush();
}

// The order of the calls is the layout of the page, and the empty lines between the parts come
// from the texts themselves; a piece moved or left out shifts the spacing.
void print_help(const CommandHelp& command) {
    print_text(command.head);
    // What options_help returns lives until the end of this statement, so the view that print_text
    // takes of it stays valid for the whole call.
    print_text(options_help(command.options));
    print_text(command.notes);
    // The examples also decide whether the epochs are explained: a command that leaves them empty
    // gets neither part, which suits one whose notes already hold its examples.
    if (!command.examples.empty()) {
        // Must come directly before epoch_help, as it supplies the heading and first entry of the
        // list that epoch_help continues.
        print_text(command.decimal_years ? decimal_years_help : two_plain_years_help);
        print_text(epoch_help);
        print_text(command.examples);
    }
}

// Prints the page if --help was given and returns whether it did. Nothing here ends the program,
// so the caller has to return on true. It should be asked before required options are checked, or
// a bare 'eqconv sollong --help' would fail for want of --from and --to.
bool help_asked(const ParsedArguments& parsed, const CommandHelp& command) {
    if (!parsed.has("help")) return false;
    print_help(command);
    return true;
}

}  // namespace eqconv::cli
