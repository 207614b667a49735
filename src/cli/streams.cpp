#include "streams.hpp"

namespace eqconv::cli {

BufferedOutput::BufferedOutput(ByteSink& sink) : sink_(sink) {
    // Room for the threshold and the longest line after it.
    buffer_.reserve(threshold + 4096);
}

void BufferedOutput::write() {
    sink_.write(buffer_);
    buffer_.clear();
}

void BufferedOutput::flush() {
    write();
    sink_.flush();
}

}  // namespace eqconv::cli
