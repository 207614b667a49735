// Kept only until src/cli/output_format.cpp includes eqconv/numeric_fields.hpp
// itself: then this file goes, and so does its exception in
// tests/docs/layers_test.sh.
#pragma once

#include "eqconv/numeric_fields.hpp"
