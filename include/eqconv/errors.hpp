// eqconv/errors.hpp: the failures a user can cause.
//
// Each is thrown with a what() that is a complete one-line report in
// English, fit to be shown after "eqconv: ".  A fault in the program itself
// (a bad format text, a layout that does not fit its line) is a
// std::logic_error instead, never one of these.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

namespace eqconv {

// Base of every failure caused by what the program was given.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file or stream could not be opened, created, read, written, replaced or
// removed, or a name was refused as a file to write.  `path` is the name as
// the user gave it; `code` the system's reason when there is one.
class FileError : public Error {
public:
    FileError(const std::string& message, std::string path, std::error_code code = {})
        : Error(message), path_(std::move(path)), code_(code) {}
    const std::string& path() const noexcept { return path_; }
    std::error_code code() const noexcept { return code_; }

private:
    std::string path_;
    std::error_code code_;
};

// A line of an input file holds, where a number must stand, bytes that are
// not one.  Lines and columns count from 1; columns are bytes.
class BadFieldError : public Error {
public:
    BadFieldError(const std::string& message, std::string source, std::uint64_t line, int first_column,
                  int last_column)
        : Error(message),
          source_(std::move(source)),
          line_(line),
          first_column_(first_column),
          last_column_(last_column) {}
    const std::string& source() const noexcept { return source_; }
    std::uint64_t line() const noexcept { return line_; }
    int first_column() const noexcept { return first_column_; }
    int last_column() const noexcept { return last_column_; }

private:
    std::string source_;
    std::uint64_t line_;
    int first_column_;
    int last_column_;
};

// An input refused because it has been converted before: a summary orbit
// file labelled "(2000)", or a WQF file marked with the conversion asked for.
class AlreadyConvertedError : public Error {
public:
    AlreadyConvertedError(const std::string& message, std::string source, std::uint64_t line)
        : Error(message), source_(std::move(source)), line_(line) {}
    const std::string& source() const noexcept { return source_; }
    std::uint64_t line() const noexcept { return line_; }

private:
    std::string source_;
    std::uint64_t line_;
};

}  // namespace eqconv
