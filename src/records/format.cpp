/*
 * Turns a format text into a flat list of descriptors by recursive descent, in one pass over the
 * characters. Parser reads through one Cursor, which holds the position; list and item call each
 * other for nested groups, and an expanded group is copied into the list around it. Descriptors
 * enter a list through push, which joins literals and enforces the limits. A fault throws
 * FormatError from Cursor::fail, so a caller gets a complete Format or none.
 */
#include "eqconv/formatted_records.hpp"

#include <cstddef>
#include <string>

namespace eqconv::records {
namespace {

// Group nesting and expansion limits: deep enough for any format a person
// writes, small enough that a hostile text cannot exhaust memory.
constexpr int max_depth = 8;
// Counted after expansion: in (1024(1024A)) the inner item gives 1024 descriptors, the outer
// repeat fills the list with four copies, and the fifth is refused.
constexpr std::size_t max_descriptors = 4096;
constexpr long max_count = 1024;  // no count or width exceeds a record

// A cursor over the format text that skips blanks, as the format grammar
// ignores them everywhere outside a literal.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    char peek() {
        skip_blanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    bool at_end() {
        skip_blanks();
        return pos_ >= text_.size();
    }
    char take() {
        // At the end of the text this returns '\0' and the position stays put, so repeated calls
        // keep giving it.
        char c = peek();
        if (pos_ < text_.size()) ++pos_;
        return c;
    }
    // Raw access for literals, where blanks are significant.
    bool raw_at_end() const { return pos_ >= text_.size(); }
    // Has no bounds check: call raw_at_end or raw_peek first, as literal does.
    char raw_take() { return text_[pos_++]; }
    char raw_peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    std::size_t column() const { return pos_ + 1; }

    [[noreturn]] void fail(const std::string& why) const {
        throw FormatError("bad format " + std::string(text_) + ": " + why + " at character " +
                          std::to_string(pos_ + 1));
    }

private:
    void skip_blanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads an unsigned decimal number whose digits may be separated by blanks.
// Returns -1 when no digit stands at the cursor.
long read_number(Cursor& in) {
    if (!is_digit(in.peek())) return -1;
    long value = 0;
    while (is_digit(in.peek())) {
        value = value * 10 + (in.take() - '0');
        // Checked after each digit, so value is at most 1024 before the next one and cannot
        // overflow: 1024 * 10 + 9 is 10249.
        if (value > max_count) in.fail("number too large");
    }
    return value;
}

class Parser {
public:
    explicit Parser(std::string_view text) : in_(text) {}

    std::vector<Descriptor> run() {
        if (in_.take() != '(') in_.fail("expected '('");
        std::vector<Descriptor> out;
        list(out, 1);
        if (!in_.at_end()) in_.fail("text after the closing ')'");
        return out;
    }

private:
    // Parses items up to and including the ')' that closes the current list.
    void list(std::vector<Descriptor>& out, int depth) {
        // Only a list with no items ends here; after a comma item runs again, so (A,) fails with
        // an unknown edit descriptor ')'.
        if (in_.peek() == ')') {
            in_.take();
            return;
        }
        for (;;) {
            item(out, depth);
            char c = in_.take();
            if (c == ')') return;
            if (c != ',') in_.fail(c == '\0' ? "missing ')'" : "expected ',' or ')'");
        }
    }

    void item(std::vector<Descriptor>& out, int depth) {
        // -1 means that no count was written, which repeats a group or data item once, while a
        // written 0 is an error.
        long count = read_number(in_);
        char c = upper(in_.peek());
        if (c == '(') {
            in_.take();
            // The outer parentheses are depth 1, so up to seven further levels of groups may stand
            // inside them.
            if (depth >= max_depth) in_.fail("groups nested too deeply");
            std::vector<Descriptor> group;
            list(group, depth + 1);
            // Copied through push, so that literals join across the seams too: 2('ab') becomes the
            // single literal abab.
            for (long k = 0; k < (count < 0 ? 1 : count); ++k)
                for (const Descriptor& d : group) push(out, d);
            if (count == 0) in_.fail("repeat count 0");
            return;
        }
        if (c == '\'') {
            if (count >= 0) in_.fail("count before a literal");
            push(out, literal());
            return;
        }
        in_.take();
        Descriptor d{};
        switch (c) {
        case 'X':
            if (count <= 0) in_.fail("X needs a positive count");
            // 3X becomes one descriptor of width 3, not three descriptors.
            push(out, Descriptor{Descriptor::Kind::skip, static_cast<int>(count), 0, {}});
            return;
        case '$':
            if (count >= 0) in_.fail("count before '$'");
            push(out, Descriptor{Descriptor::Kind::no_advance, 0, 0, {}});
            return;
        case 'A': {
            d.kind = Descriptor::Kind::text;
            long w = read_number(in_);
            if (w == 0) in_.fail("width 0");
            // 0 stands for a bare A, which is why a written width of 0 is refused above.
            d.width = w < 0 ? 0 : static_cast<int>(w);
            break;
        }
        case 'I': {
            d.kind = Descriptor::Kind::integer;
            long w = read_number(in_);
            if (w <= 0) in_.fail(w == 0 ? "width 0" : "I needs a width");
            d.width = static_cast<int>(w);
            break;
        }
        case 'F': {
            d.kind = Descriptor::Kind::real;
            long w = read_number(in_);
            if (w <= 0) in_.fail(w == 0 ? "width 0" : "F needs a width");
            if (in_.take() != '.') in_.fail("F needs '.d'");
            long dd = read_number(in_);
            if (dd < 0) in_.fail("F needs '.d'");
            if (dd > w) in_.fail("more decimals than width");
            d.width = static_cast<int>(w);
            d.decimals = static_cast<int>(dd);
            break;
        }
        default:
            in_.fail(c == '\0' ? "missing ')'" : std::string("unknown edit descriptor '") + c + "'");
        }
        if (count == 0) in_.fail("repeat count 0");
        for (long k = 0; k < (count < 0 ? 1 : count); ++k) push(out, d);
    }

    Descriptor literal() {
        in_.take();  // opening quote; blanks inside are part of the text
        Descriptor d{Descriptor::Kind::literal, 0, 0, {}};
        for (;;) {
            if (in_.raw_at_end()) in_.fail("unterminated literal");
            char c = in_.raw_take();
            // A quote followed by another is one apostrophe, so 'it''s' gives it's; a quote
            // followed by anything else, or by the end, closes the literal.
            if (c == '\'') {
                if (in_.raw_peek() != '\'') break;
                in_.raw_take();
            }
            d.text.push_back(c);
        }
        return d;
    }

    // Appends one descriptor, merging neighbouring literals.
    void push(std::vector<Descriptor>& out, const Descriptor& d) {
        if (d.kind == Descriptor::Kind::literal && !out.empty() &&
            out.back().kind == Descriptor::Kind::literal) {
            // Merged literals do not add to the descriptor count, so their joined length has its
            // own limit of 8192 bytes.
            if (out.back().text.size() + d.text.size() > 1024 * 8) in_.fail("literal too long");
            out.back().text += d.text;
            return;
        }
        if (out.size() >= max_descriptors) in_.fail("format too long");
        out.push_back(d);
    }

    Cursor in_;
};

}  // namespace

Format Format::parse(std::string_view text) {
    Format f;
    f.descriptors_ = Parser(text).run();
    // Counted after expansion, so (2(I5,F8.3),1X) has a data count of 4.
    for (const Descriptor& d : f.descriptors_)
        if (d.is_data()) ++f.data_count_;
    return f;
}

}  // namespace eqconv::records
