// A generated GMN trajectory summary, for the benchmarks that read one.
#pragma once

#include "measure.hpp"

#include <cstdio>
#include <string>

namespace eqconv::bench {

// A GMN trajectory summary: the first line, the names, units and dashes,
// then rows of 86 fields padded to their widths, each line ended by LF CR.
// Dates run over three years, a meteor every 95 seconds or so.
inline void write_gmn(const std::string& path, long rows) {
    std::FILE* f = create_input(path);
    // The sequence starts from the same state on each call, so a file of fewer rows holds the same
    // leading rows as a longer one from the same build.
    Sequence r;
    // LF comes before CR here, so a reader that splits at LF finds the CR at the start of the
    // following line.
    std::fprintf(f, "# Summary generated on 2021-03-21 04:05:06.123456 UTC\n\r");
    // The literals join into one long line. The name +/- repeats, so an error column is told apart
    // only by the value column before it.
    std::fprintf(f, "# Unique trajectory  ;  Beginning   ;        Beginning         ; IAU ;IAU ; Sol lon ; App LST ;"
                    "  RAgeo  ;  +/-  ;  DECgeo ;  +/-  ;  LAMgeo ;  +/-  ;  BETgeo ;  +/-  ;  Vgeo  ;  +/-  ;"
                    "  LAMhel ;  +/-  ;  BEThel ;  +/-  ;  Vhel  ;  +/-  ;    a     ;  +/-   ;    e    ;  +/-   ;"
                    "    i    ;  +/-   ;   peri  ;  +/-   ;   node  ;  +/-   ;    Pi   ;  +/-   ;    b    ;  +/-   ;"
                    "    q    ;  +/-   ;    f    ;  +/-   ;    M    ;  +/-   ;    Q     ;  +/-   ;    n     ;  +/-   ;"
                    "    T     ;  +/-   ;TisserandJ;  +/-   ;  RAapp  ;  +/-  ;  DECapp ;  +/-  ; Azim +E ;  +/-  ;"
                    "   Elev  ;  +/-  ;  Vinit ;  +/-  ;  Vavg  ;  +/-  ;  LatBeg  ; +/-  ;  LonBeg   ; +/-  ;"
                    "  HtBeg ; +/-  ;  LatEnd  ; +/-  ;  LonEnd   ; +/-  ;  HtEnd ; +/-  ;Duration; Peak ;Peak Ht;"
                    "  F  ;Mass kg ;  Qc  ;MedianFitErr;Beg in;End in;Num ;   Participating    \n\r");
    // This line and the dashes stop after seven columns; only the names line spans the full row.
    std::fprintf(f, "#    (identifier)    ;(Julian date) ;        (UTC Time)        ; (No);(code);  (deg)  ;  (deg)\n\r");
    std::fprintf(f, "#---------------------+--------------+--------------------------+-----+----+---------+-------\n\r");
    for (long i = 0; i < rows; ++i) {
        // The step of 0.0011 day exceeds the largest random offset, 0.000999, so dates strictly
        // increase. The UTC text in the row is fixed and does not follow them.
        const double jd = 2458484.5 + i * 0.0011 + r.next(1000) * 1e-6;
        // Whole-number draws over 1e5 give exactly the five decimals printed: 12345678 becomes
        // 123.45678 as ra, or 33.45678 as dec after the shift to -90..89.99999.
        const double sol = r.next(36000000) / 1e5, ra = r.next(36000000) / 1e5, dec = r.next(18000000) / 1e5 - 90.0;
        // Drawn independently, not converted from ra and dec, so the columns of a row do not agree
        // with one another as coordinates of one direction.
        const double lam = r.next(36000000) / 1e5, bet = r.next(18000000) / 1e5 - 90.0;
        const double lamh = r.next(36000000) / 1e5, beth = r.next(18000000) / 1e5 - 90.0;
        const double incl = r.next(18000000) / 1e5, peri = r.next(36000000) / 1e5, node = r.next(36000000) / 1e5;
        // Values match conversions by position alone, so a changed column needs both edited
        // together. The draws among the arguments run in an order the compiler chooses, so another
        // compiler may put them in different columns. ra and dec are printed twice, as geocentric
        // and apparent.
        std::fprintf(f,
                     " %08ld_%06u_ABCDE;%14.6f;2019-01-01 01:13:47.452689;   -1;... ;%9.5f;%9.5f;%9.5f; 0.0512;"
                     "%+9.5f; 0.0312;%9.5f; 0.0411;%+9.5f; 0.0223;%8.5f; 0.3000;%9.5f; 0.5000;%+9.5f; 0.7000;"
                     "%8.5f; 0.2000;%10.6f;  0.4000;%9.6f;  0.6000;%9.5f;  0.1000;%9.5f;  0.3000;%9.5f;  0.5000;"
                     "%9.5f;  0.7000;%+9.5f;  0.2000;%9.6f;  0.4000;%9.5f;  0.6000;%9.5f;  0.1000;%10.6f;  0.3000;"
                     "%10.6f;  0.5000;%10.6f;  0.7000;%10.6f;  0.2000;%9.5f; 0.0400;%+9.5f; 0.0600;%9.5f; 0.0100;"
                     "%9.5f; 0.0300;%8.5f; 0.0500;%8.5f; 0.0700;%+10.6f;  2.10;%+11.6f;  3.20;%8.4f;  4.30;"
                     "%+10.6f;  5.40;%+11.6f;  6.50;%8.4f;  7.60;    1.23; -2.31;  88.71; 0.55;1.2e-04 ; 25.51;"
                     "       31.22;  True; False;   3;CA0001,US0002      \n\r",
                     i, r.next(1000000), jd, sol, r.next(36000000) / 1e5, ra, dec, lam, bet, 30.0 + r.next(4000) / 100.0,
                     lamh, beth, 35.0 + r.next(400) / 100.0, 1.0 + r.next(300) / 100.0, r.next(1000) / 1000.0, incl, peri,
                     node, 0.0, 0.0, r.next(1000) / 1000.0, r.next(36000) / 100.0, r.next(36000) / 100.0, 3.5, 0.2, 5.5,
                     3.1, ra, dec, r.next(36000) / 100.0, r.next(9000) / 100.0, 40.0, 39.0, 45.1, 12.3, 99.0, 45.2,
                     12.4, 80.1);
    }
    std::fclose(f);
}

}  // namespace eqconv::bench
