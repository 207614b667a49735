# What `cpack` makes from a build (after cmake --build):
#
#   on Windows (the MinGW-w64 cross-build): a zip of the program, the README
#   and the licences, eqconv-<version>-windows-x86_64.zip;
#   on Linux: a Debian package of the program and the library (headers,
#   libraries, CMake package), eqconv_<version>_<arch>.deb.
#
# The documents go with the program; ERFA's licence too where ERFA is
# compiled into it, and the GMN shower table's.
if(WIN32)
  set(_text_suffix .txt)
else()
  set(_text_suffix "")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${EQCONV_INSTALL_DOCDIR} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${EQCONV_INSTALL_DOCDIR}
        RENAME LICENSE${_text_suffix} COMPONENT program)
if(TARGET eqconv_erfa_from_source)
  install(FILES ${EQCONV_ERFA_LICENSE} DESTINATION ${EQCONV_INSTALL_DOCDIR}
          RENAME ERFA-LICENSE${_text_suffix} COMPONENT program)
endif()
# The GMN shower table is compiled into every program (MIT licence).
install(FILES ${PROJECT_SOURCE_DIR}/third_party/gmn_shower_table.LICENSE DESTINATION ${EQCONV_INSTALL_DOCDIR}
        RENAME GMN-SHOWER-TABLE-LICENSE${_text_suffix} COMPONENT program)

set(CPACK_PACKAGE_NAME eqconv)
set(CPACK_PACKAGE_VENDOR "the eqconv developers")
set(CPACK_PACKAGE_CONTACT "the eqconv developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # The program alone (one component, so one zip): a Windows user unpacks
  # it and runs eqconv.exe.
  set(CPACK_COMPONENTS_ALL program)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_PACKAGE_FILE_NAME eqconv-${PROJECT_VERSION}-windows-x86_64)
  set(CPACK_ARCHIVE_PROGRAM_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  # Below the one-line summary (CPACK_PACKAGE_DESCRIPTION_SUMMARY):
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Right ascension and declination, orbital elements and solar longitudes\n"
    "between the equinoxes of two epochs (Newcomb's precession, B1950, J2000\n"
    "and the equinox of any date, on ERFA), the summary orbit file and the\n"
    "WQF data file of meteor work, in a Japanese console dialogue and on a\n"
    "command line. With the C++ library: headers, libraries and the CMake\n"
    "package eqconv.")
  # The libraries the program needs, as dpkg-shlibdeps (dpkg-dev) finds them;
  # a project building on the library also needs ERFA's headers and pkg-config.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "liberfa-dev, pkg-config")
  set(CPACK_DEB_COMPONENT_INSTALL OFF)
endif()
include(CPack)
