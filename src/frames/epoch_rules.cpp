// Which pairs of epochs a conversion takes, and the texts of the errors.
#include "frames/epoch_rules.hpp"

#include <eqconv/quoting.hpp>

namespace eqconv::frames_detail {

void require_same_family(const Epoch& from, const Epoch& to) {
    const bool from_plain = from.kind == EpochKind::decimal_year;
    const bool to_plain = to.kind == EpochKind::decimal_year;
    // Agreement of the two flags is the whole rule: 1950 with 2000 passes, B1950 with J2026.95
    // passes, 1950 with J2000 throws.
    if (from_plain == to_plain) {
        return;
    }
    // Just one epoch is plain from here on, so one flag settles both references, and the message
    // names the plain year first in either direction.
    const Epoch& plain = from_plain ? from : to;
    const Epoch& other = from_plain ? to : from;
    throw EpochError("cannot convert between the plain year " + quoted(plain.text, epoch_text) +
                     " and " + quoted(other.text, epoch_text) +
                     ": write both as plain years (1950, 1987.25) for Newcomb's precession "
                     "between decimal years, or both as B1950, J2000, Julian epochs such as J2026.95, "
                     "dates such as 2026-12-14 or Julian dates such as JD2461023.5");
}

void require_element_years(const Epoch& from, const Epoch& to) {
    // Pointers avoid copying the epochs into the list. When both years are refused, the message
    // names from.
    for (const Epoch* e : {&from, &to}) {
        if (e->kind == EpochKind::decimal_year && e->year != 1950.0 && e->year != 2000.0) {
            throw EpochError("the plain year " + quoted(e->text, epoch_text) +
                             " cannot be used for orbital elements or solar longitudes, which "
                             "take the plain years 1950 and 2000 only: for another epoch write "
                             "B1950, J2000, a Julian epoch such as J2026.95, a date such as "
                             "2026-12-14 or a Julian date such as JD2461023.5");
        }
    }
}

bool same_frame(const Epoch& a, const Epoch& b) {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
    case EpochKind::decimal_year:
        return a.year == b.year;
    case EpochKind::b1950:
    case EpochKind::j2000:
        return true;
    case EpochKind::mean_of_date:
        // Subtracting part by part keeps small differences and lets different splits of one
        // instant match: 2400000.5 + 51544.5 against 2451545 + 0 gives -51544.5 + 51544.5 = 0.
        return (a.tt_jd1 - b.tt_jd1) + (a.tt_jd2 - b.tt_jd2) == 0.0;
    }
    return false;
}

}  // namespace eqconv::frames_detail
