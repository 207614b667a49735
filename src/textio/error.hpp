// Errors of the text I/O layer.
//
// Every failure a user can cause (a missing file, a bad field, the end of the
// console input) is thrown as an IoError whose what() is the one-line report
// shown to the user.  An operation given a status variable catches it and sets
// the status instead; otherwise it reaches the entry point, which writes the
// report and ends the run with every record written so far in its file.
#pragma once

#include <stdexcept>
#include <string>

namespace eqconv::textio {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field that the Iw or Fw.d reader rejects.  first and last are the 1-based
// columns of the field inside the record that was read, so that a caller that
// knows where the record came from (a line of a file) can say where it was.
class FieldError : public IoError {
public:
    FieldError(const std::string& why, int first, int last)
        : IoError(why), why_(why), first_(first), last_(last) {}
    const std::string& why() const { return why_; }
    int first() const { return first_; }
    int last() const { return last_; }

private:
    std::string why_;
    int first_;
    int last_;
};

// A format text that does not parse, or output that does not fit its record.
class FormatError : public IoError {
public:
    using IoError::IoError;
};

}  // namespace eqconv::textio
