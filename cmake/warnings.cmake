# eqconv_warnings: the compiler's warnings, and the sanitizers when asked,
# as an interface target that every target of the project links PRIVATE
# (the installed libraries as $<BUILD_INTERFACE:eqconv_warnings>, so that
# none of it reaches a project that uses them).
add_library(eqconv_warnings INTERFACE)
target_compile_options(eqconv_warnings INTERFACE -Wall -Wextra -Wpedantic)
# g++ 12 at -O2 and above warns -Wrestrict inside libstdc++ for a string built
# as "x" + std::string, a false positive of that compiler (GCC bug 105329,
# mended in later releases).  Building strings that way is ordinary C++, so
# the diagnostic is off with that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(eqconv_warnings INTERFACE -Wno-restrict)
endif()
# Warnings stop the build only where asked (CI does): a user's build must not
# fail because a newer or older compiler warns about something new.
option(EQCONV_WERROR "Treat compiler warnings as errors" OFF)
if(EQCONV_WERROR)
  target_compile_options(eqconv_warnings INTERFACE -Werror)
endif()

option(EQCONV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(_sanitizers "")
if(EQCONV_SANITIZE OR EQCONV_FUZZ)
  set(_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(eqconv_warnings INTERFACE ${_sanitizers} -fno-omit-frame-pointer)
  target_link_options(eqconv_warnings INTERFACE ${_sanitizers})
endif()
# The fuzzing build (fuzz/): every target instrumented for libFuzzer's
# coverage; the fuzz targets add -fsanitize=fuzzer themselves.
if(EQCONV_FUZZ)
  target_compile_options(eqconv_warnings INTERFACE -fsanitize=fuzzer-no-link)
endif()
