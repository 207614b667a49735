// An output file of a run whose temporary file the signal handlers of
// InterruptCleanup remove when the run is interrupted before the commit.
#pragma once

#include "eqconv/output_files.hpp"

#include <memory>
#include <string>

namespace eqconv::process {

class RemovedOnInterrupt;

class GuardedOutput {
public:
    // As files::OutputFile(path, input_path); the file and its registration
    // are made while the signals are held.
    GuardedOutput(const std::string& path, const std::string& input_path);
    ~GuardedOutput();
    GuardedOutput(const GuardedOutput&) = delete;
    GuardedOutput& operator=(const GuardedOutput&) = delete;

    files::OutputFile& file() { return *file_; }

private:
    std::unique_ptr<files::OutputFile> file_;
    std::unique_ptr<RemovedOnInterrupt> registration_;
};

}  // namespace eqconv::process
