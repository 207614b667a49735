// The library keeps no state between calls: conversions run at the same time
// on several threads give each the bytes that one thread alone gives.  (Run
// under ThreadSanitizer it also shows that no memory is shared: configure
// with -DCMAKE_CXX_FLAGS=-fsanitize=thread.)
#include "eqconv/files.hpp"
#include "eqconv/precession.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace eqconv {
namespace {

std::string wqf_input() {
    std::string s;
    for (int i = 0; i < 2000; ++i)
        s += "      " + std::to_string(10 + i % 14) + " " + std::to_string(10 + i % 50) + " 1" +
             std::to_string(i % 10) + ".25    -" + std::to_string(10 + i % 80) + " 1" + std::to_string(i % 6) +
             " 3" + std::to_string(i % 10) + ".5  0\r\n";
    return s;
}

std::string orbit_input() {
    std::string s;
    for (int i = 0; i < 2000; ++i)
        s += "XVNP11 19921230 180111 1" + std::to_string(10 + i % 90) + ".4  14.8 2.3 58.0 1.04 0.119 0.921 2" +
             std::to_string(10 + i % 90) + ".3 278.7 143.4\r\n";
    return s;
}

TEST(Threads, ConcurrentConversionsGiveTheSameBytes) {
    const std::string wqf = wqf_input();
    const std::string orbits = orbit_input();
    auto run = [&](int which) {
        StringSource in(which % 2 ? wqf : orbits);
        StringSink out;
        if (which % 2)
            convert_wqf(in, out, WqfOptions{which % 4 == 1 ? WqfDirection::to_2000 : WqfDirection::to_1950}, "in");
        else
            convert_summary_orbit(in, out, "in");
        return out.bytes();
    };
    std::vector<std::string> alone;
    for (int k = 0; k < 4; ++k) alone.push_back(run(k));

    std::vector<std::string> together(8);
    std::vector<std::thread> threads;
    for (int k = 0; k < 8; ++k) threads.emplace_back([&, k] { together[static_cast<std::size_t>(k)] = run(k); });
    for (std::thread& t : threads) t.join();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(together[static_cast<std::size_t>(k)], alone[static_cast<std::size_t>(k % 4)]);
}

}  // namespace
}  // namespace eqconv
