/*
 * Ties an output file to its interrupt registration, making and ending both inside a SignalsHeld
 * scope.
 */
#include "guarded_output.hpp"

#include "interrupts.hpp"

namespace eqconv::process {

GuardedOutput::GuardedOutput(const std::string& path, const std::string& input_path) {
    const SignalsHeld held;
    file_ = std::make_unique<files::OutputFile>(path, input_path);
    if (!file_->temporary_path().empty())
        registration_ =
            std::make_unique<RemovedOnInterrupt>(file_->temporary_folder(), file_->temporary_name_for_handler());
}

GuardedOutput::~GuardedOutput() {
    const SignalsHeld held;
    // The file ends before its registration, so it is never left unregistered.
    file_.reset();
    registration_.reset();
}

}  // namespace eqconv::process
