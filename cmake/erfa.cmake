# ERFA (Essential Routines for Fundamental Astronomy), as the target
# eqconv::erfa.
#
# EQCONV_ERFA=SYSTEM (the default on Linux): the system's library, found
# through pkg-config (Debian's liberfa-dev).  EQCONV_ERFA=BUNDLED (the default
# when cross-building or on Windows, where no package exists): compiled here
# into a static library from the archive kept in the repository,
# third_party/erfa-2.0.0.tar.gz, checked against its published hash and
# unpacked into the build tree.  -DEQCONV_ERFA_SOURCE_DIR=<an unpacked ERFA
# source tree> compiles that tree instead.  Left out of the compiled library:
# ERFA's test programs t_*.c, and erfaversion.c, which needs the version
# macros of ERFA's own configure step (eqconv does not call eraVersion).
if(CMAKE_CROSSCOMPILING OR WIN32)
  set(_erfa_default BUNDLED)
else()
  set(_erfa_default SYSTEM)
endif()
set(EQCONV_ERFA ${_erfa_default} CACHE STRING
    "Where ERFA comes from: SYSTEM (pkg-config) or BUNDLED (compiled from third_party/erfa-2.0.0.tar.gz)")
set_property(CACHE EQCONV_ERFA PROPERTY STRINGS SYSTEM BUNDLED)
set(EQCONV_ERFA_SOURCE_DIR "" CACHE PATH
    "Unpacked ERFA source tree to compile ERFA from (implies EQCONV_ERFA=BUNDLED); empty: the archive in third_party/")

set(EQCONV_ERFA_ARCHIVE "${PROJECT_SOURCE_DIR}/third_party/erfa-2.0.0.tar.gz")
set(EQCONV_ERFA_ARCHIVE_SHA256 f07c2768826313272320154f09eaff96dd6a9b23f725a5196719adf9c883331a)
set(EQCONV_ERFA_LICENSE "${PROJECT_SOURCE_DIR}/third_party/erfa-LICENSE")

if(EQCONV_ERFA STREQUAL "BUNDLED" AND NOT EQCONV_ERFA_SOURCE_DIR)
  file(SHA256 "${EQCONV_ERFA_ARCHIVE}" _erfa_hash)
  if(NOT _erfa_hash STREQUAL EQCONV_ERFA_ARCHIVE_SHA256)
    message(FATAL_ERROR "${EQCONV_ERFA_ARCHIVE} has the sha256 ${_erfa_hash}, "
                        "not ERFA 2.0.0's published ${EQCONV_ERFA_ARCHIVE_SHA256}")
  endif()
  set(_erfa_unpacked "${PROJECT_BINARY_DIR}/third_party")
  set(_erfa_stamp "${_erfa_unpacked}/erfa-2.0.0.sha256")
  set(_erfa_stamped "")
  if(EXISTS "${_erfa_stamp}")
    file(READ "${_erfa_stamp}" _erfa_stamped)
  endif()
  if(NOT _erfa_stamped STREQUAL _erfa_hash)
    file(REMOVE_RECURSE "${_erfa_unpacked}/erfa-2.0.0")
    file(ARCHIVE_EXTRACT INPUT "${EQCONV_ERFA_ARCHIVE}" DESTINATION "${_erfa_unpacked}")
    file(WRITE "${_erfa_stamp}" "${_erfa_hash}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${EQCONV_ERFA_ARCHIVE}")
  set(_erfa_tree "${_erfa_unpacked}/erfa-2.0.0")
elseif(EQCONV_ERFA_SOURCE_DIR)
  set(_erfa_tree "${EQCONV_ERFA_SOURCE_DIR}")
elseif(EQCONV_ERFA STREQUAL "SYSTEM")
  if(CMAKE_CROSSCOMPILING)
    # The build machine's pkg-config would hand over its own library.
    message(FATAL_ERROR "cross-building needs ERFA compiled from source: configure with -DEQCONV_ERFA=BUNDLED")
  endif()
  set(_erfa_tree "")
else()
  message(FATAL_ERROR "EQCONV_ERFA=${EQCONV_ERFA}: SYSTEM or BUNDLED")
endif()

if(_erfa_tree)
  set(_erfa_src "${_erfa_tree}/src")
  if(NOT EXISTS "${_erfa_src}/erfa.h" OR NOT EXISTS "${_erfa_src}/fk45z.c")
    message(FATAL_ERROR "${_erfa_tree} is not an ERFA source tree (no src/erfa.h and src/fk45z.c there)")
  endif()
  enable_language(C)
  file(GLOB _erfa_sources CONFIGURE_DEPENDS "${_erfa_src}/*.c")
  list(FILTER _erfa_sources EXCLUDE REGEX "/(t_[^/]*|erfaversion)\\.c$")
  # Static whatever BUILD_SHARED_LIBS says: it goes into eqconv's own
  # libraries and program, which then need no ERFA installed.
  add_library(eqconv_erfa_from_source STATIC ${_erfa_sources})
  # Only eqconv's sources include erfa.h; an installed eqconv needs the
  # library alone.
  target_include_directories(eqconv_erfa_from_source SYSTEM PUBLIC "$<BUILD_INTERFACE:${_erfa_src}>")
  # Third-party code: its warnings are not ours to fix (and -Werror may be on).
  target_compile_options(eqconv_erfa_from_source PRIVATE -w)
  # Its two hundred and fifty small files compiled 50 to a unit: each
  # holds one routine with names of its own, and the time went into
  # starting the compiler and reading the same headers again.
  set_target_properties(eqconv_erfa_from_source PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF
                                                           POSITION_INDEPENDENT_CODE ON
                                                           UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 50)
  if(NOT WIN32)
    target_link_libraries(eqconv_erfa_from_source PUBLIC m)
  endif()
  add_library(eqconv::erfa ALIAS eqconv_erfa_from_source)
  message(STATUS "ERFA: compiled from ${_erfa_tree}")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ERFA REQUIRED IMPORTED_TARGET GLOBAL erfa)
  add_library(eqconv::erfa ALIAS PkgConfig::ERFA)
  message(STATUS "ERFA: system library ${ERFA_VERSION} (pkg-config)")
endif()
