# Debian's build flags for the Linux program: what dpkg-buildflags gives with every hardening
# feature on, plus the two protections that bookworm's flags leave out and GCC 12 has.
find_program(ZEV_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

# The build type chooses the optimisation and the debug information, so -O2 and -g are left
# out; the rest is taken as Debian gives it.
function(zev_debian_flags name result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ZEV_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${value}")
  list(REMOVE_ITEM flags -g -O2)
  set(${result} ${flags} PARENT_SCOPE)
endfunction()

zev_debian_flags(CPPFLAGS zev_cppflags)
zev_debian_flags(CXXFLAGS zev_cxxflags)
zev_debian_flags(LDFLAGS zev_ldflags)
add_compile_options(${zev_cppflags} ${zev_cxxflags} -fstack-clash-protection -fcf-protection)
# Every function compiled here starts with its landing pad, but Debian 12's C start files
# (crti.o, crtn.o, Scrt1.o) carry no control-flow mark, so the linker would drop it from the
# program; these options set it. Their code is shadow-stack safe, and no Linux kernel enforces
# indirect-branch tracking for programs.
add_link_options(${zev_ldflags} -Wl,-z,ibt -Wl,-z,shstk)

# Position-independent executables, linked as such.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
message(STATUS "Debian build flags: ${zev_cppflags} ${zev_cxxflags} ${zev_ldflags}")
