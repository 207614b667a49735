// The table fixtures of tests/tables/data, read whole (DATA_DIR is set by
// the tests that use them).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace eqconv::test_tables {

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace eqconv::test_tables
