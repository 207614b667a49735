# ERFA (Essential Routines for Fundamental Astronomy), as the target
# eqconv::erfa.
#
# By default the system's library, found through pkg-config (Debian's
# liberfa-dev).  With -DEQCONV_ERFA_SOURCE_DIR=<an unpacked ERFA source tree>
# its src/*.c are compiled here into a static library instead: that is how
# the Windows cross-build gets it, where no package exists.  Left out: ERFA's
# test programs t_*.c, and erfaversion.c, which needs the version macros of
# ERFA's own configure step (eqconv does not call eraVersion).
set(EQCONV_ERFA_SOURCE_DIR "" CACHE PATH
    "Unpacked ERFA source tree to compile ERFA from; empty: the system's ERFA through pkg-config")

if(EQCONV_ERFA_SOURCE_DIR)
  set(_erfa_src "${EQCONV_ERFA_SOURCE_DIR}/src")
  if(NOT EXISTS "${_erfa_src}/erfa.h" OR NOT EXISTS "${_erfa_src}/fk45z.c")
    message(FATAL_ERROR
      "EQCONV_ERFA_SOURCE_DIR=${EQCONV_ERFA_SOURCE_DIR} is not an ERFA source tree "
      "(no src/erfa.h and src/fk45z.c there)")
  endif()
  enable_language(C)
  file(GLOB _erfa_sources CONFIGURE_DEPENDS "${_erfa_src}/*.c")
  list(FILTER _erfa_sources EXCLUDE REGEX "/(t_[^/]*|erfaversion)\\.c$")
  add_library(eqconv_erfa_from_source STATIC ${_erfa_sources})
  # Only eqconv's sources include erfa.h; an installed eqconv needs the
  # library alone.
  target_include_directories(eqconv_erfa_from_source SYSTEM PUBLIC "$<BUILD_INTERFACE:${_erfa_src}>")
  # Third-party code: its warnings are not ours to fix (and -Werror is on).
  target_compile_options(eqconv_erfa_from_source PRIVATE -w)
  set_target_properties(eqconv_erfa_from_source PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
  if(NOT WIN32)
    target_link_libraries(eqconv_erfa_from_source PUBLIC m)
  endif()
  add_library(eqconv::erfa ALIAS eqconv_erfa_from_source)
  message(STATUS "ERFA: compiled from ${EQCONV_ERFA_SOURCE_DIR}")
elseif(CMAKE_CROSSCOMPILING)
  # The build machine's pkg-config would hand over its own library.
  message(FATAL_ERROR
    "cross-building needs ERFA compiled from source: unpack an ERFA source tree (such as "
    "erfa-2.0.0.tar.gz) and give -DEQCONV_ERFA_SOURCE_DIR=<its top directory>")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ERFA REQUIRED IMPORTED_TARGET GLOBAL erfa)
  add_library(eqconv::erfa ALIAS PkgConfig::ERFA)
  message(STATUS "ERFA: system library ${ERFA_VERSION} (pkg-config)")
endif()
