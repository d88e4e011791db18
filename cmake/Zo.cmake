# Project-wide options and helpers.
#
#   zo_options            INTERFACE target every project target links: language,
#                         charset, warnings, sanitizers (native), static runtime (windows)
#   zo_add_library(NAME [SHARED|STATIC] SOURCES ... [DEPS ...] [WINDOWS_ONLY])
#   zo_add_test(NAME SOURCES ... [DEPS ...] [WINDOW] [WINDOWS_ONLY] [OWN_PROCESS]
#               [SHARDS n])
#       a GoogleTest executable; every test case becomes one ctest test.
#       SHARDS: a long program's cases are dealt out to n processes that run
#       side by side (a WINDOW program's each on a display of its own; the
#       test command gives ctest at least two displays).
#       WINDOW: creates windows, so it runs only in the windows build, on a
#       display of its own. All cases run in one process (see below) unless
#       OWN_PROCESS.

add_library(zo_options INTERFACE)
target_compile_features(zo_options INTERFACE cxx_std_17)
target_compile_options(zo_options INTERFACE
  -finput-charset=UTF-8 -fexec-charset=CP932
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

if(ZO_WINDOWS)
  # The Windows tree is the one players run and the tests test: optimised,
  # with line tables only (Wine's backtraces still give file and line, the
  # programs stay small and link fast), and with its assertions: NDEBUG is
  # never defined here, the tests rely on ASSERT and assert. A Debug tree
  # (-DCMAKE_BUILD_TYPE=Debug) keeps full debug information for a debugger.
  if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
  endif()
  foreach(lang C CXX)
    set(CMAKE_${lang}_FLAGS_RELWITHDEBINFO "-O2")
    set(CMAKE_${lang}_FLAGS_RELEASE "-O2")
  endforeach()
  target_compile_definitions(zo_options INTERFACE
    WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 ZO_WINDOWS=1)
  # -g1 after -gdwarf-4: the other order sets the level back to 2.
  target_compile_options(zo_options INTERFACE -gdwarf-4 $<IF:$<CONFIG:Debug>,-g,-g1>)
  target_link_options(zo_options INTERFACE -static -static-libgcc -static-libstdc++)
else()
  target_compile_definitions(zo_options INTERFACE ZO_NATIVE=1)
  option(ZO_SANITIZE "Build the native tree under AddressSanitizer and UBSan" ON)
  if(ZO_SANITIZE)
    set(ZO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                          -fno-omit-frame-pointer)
    target_compile_options(zo_options INTERFACE -g ${ZO_SANITIZE_FLAGS})
    target_link_options(zo_options INTERFACE ${ZO_SANITIZE_FLAGS})
  else()
    # The optimised build (benchmarks) optimises across files at link time:
    # the rules' small helpers from other libraries are inlined where they
    # are called. The results are the same to the bit.
    include(CheckIPOSupported)
    check_ipo_supported(RESULT ZO_IPO_SUPPORTED OUTPUT ZO_IPO_OUTPUT LANGUAGES C CXX)
    if(ZO_IPO_SUPPORTED)
      set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
    endif()
  endif()
endif()

# The system headers are precompiled once (the standard library, in the
# Windows tree <windows.h> and its companions, GoogleTest for the tests):
# every library and test program reuses one of two precompiled headers.
option(ZO_PCH "Precompile the system headers" ON)
set(ZO_PCH_HEADERS
    <algorithm> <array> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map>
    <memory> <set> <string> <unordered_map> <utility> <vector>)
if(ZO_WINDOWS)
  list(PREPEND ZO_PCH_HEADERS <windows.h> <commctrl.h> <commdlg.h> <shellapi.h>)
endif()
function(zo_use_pch name kind)
  if(ZO_PCH)
    target_precompile_headers(${name} REUSE_FROM zo_pch_${kind})
  endif()
endfunction()

macro(zo_setup_gtest)
  if(ZO_WINDOWS)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(t gtest gtest_main gmock gmock_main)
      if(TARGET ${t})
        target_compile_options(${t} PRIVATE -w)
      endif()
    endforeach()
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
  if(ZO_PCH)
    file(WRITE ${CMAKE_BINARY_DIR}/zo_pch.cpp "")
    add_library(zo_pch_lib STATIC ${CMAKE_BINARY_DIR}/zo_pch.cpp)
    target_link_libraries(zo_pch_lib PRIVATE zo_options)
    target_precompile_headers(zo_pch_lib PRIVATE ${ZO_PCH_HEADERS})
    add_library(zo_pch_test STATIC ${CMAKE_BINARY_DIR}/zo_pch.cpp)
    target_link_libraries(zo_pch_test PRIVATE zo_options GTest::gtest)
    target_precompile_headers(zo_pch_test PRIVATE ${ZO_PCH_HEADERS} <gtest/gtest.h>)
  endif()
endmacro()

function(zo_add_library name)
  cmake_parse_arguments(A "SHARED;STATIC;WINDOWS_ONLY" "" "SOURCES;DEPS;PUBLIC_INCLUDE" ${ARGN})
  if(A_WINDOWS_ONLY AND NOT ZO_WINDOWS)
    return()
  endif()
  set(kind STATIC)
  if(A_SHARED AND ZO_WINDOWS)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_link_libraries(${name} PUBLIC zo_options ${A_DEPS})
  zo_use_pch(${name} lib)
  if(kind STREQUAL "SHARED")
    # A DLL exports its own classes (MinGW's linker exports every symbol of a
    # DLL without explicit dllexport) but not what it takes from the static
    # platform libraries, which every module links for itself.
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${A_PUBLIC_INCLUDE})
endfunction()

# Output that marks a crash under Wine even when the process exit code says 0.
# One regular expression: gtest_discover_tests flattens a list given as a
# property value, which would shift every property after it (the window
# tests then lost their TIMEOUT and LABELS and ran in parallel on one
# display).
set(ZO_CRASH_PATTERNS "Backtrace:|wine: Unhandled")

# Each test program runs once for all its cases (scripts/gtest-run.sh: under
# Wine in the Windows build, directly in the native one): a ctest test named
# after the program makes the run and records each case's verdict; every case
# is still its own ctest test, which reports that verdict and the case's
# output. A program that needs a fresh process for each of its cases says
# OWN_PROCESS.
set(ZO_GTEST_RUN ${CMAKE_CURRENT_LIST_DIR}/../scripts/gtest-run.sh)

function(zo_add_test name)
  cmake_parse_arguments(A "WINDOW;WINDOWS_ONLY;OWN_PROCESS" "SHARDS" "SOURCES;DEPS" ${ARGN})
  if((A_WINDOW OR A_WINDOWS_ONLY) AND NOT ZO_WINDOWS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE zo_options ${A_DEPS} GTest::gtest GTest::gtest_main)
  zo_use_pch(${name} test)
  # A window program takes a display of its own (with its own Wine prefix)
  # for the time it runs: scripts/test.sh gives ctest a few displays as the
  # resource "display" and scripts/wine-run.sh starts the program on the one
  # ctest assigned; without them (a plain ctest run) wine-run.sh runs window
  # programs one at a time on $DISPLAY.
  # (A case's test of a shared run starts nothing, except with ZO_TEST_EACH=1.)
  set(nshards 1)
  if(A_SHARDS)
    set(nshards ${A_SHARDS})
  endif()
  if(A_WINDOW)
    set(label window)
    set(display RESOURCE_GROUPS display:1)
    set(env ENVIRONMENT ZO_WINDOW_TEST=1)
  else()
    set(label console)
    set(display)
    set(env)
  endif()
  set(props FAIL_REGULAR_EXPRESSION "${ZO_CRASH_PATTERNS}" TIMEOUT 120 LABELS ${label} ${env})
  if(ZO_WINDOWS)
    set(how wine)
  else()
    set(how native)
  endif()
  if(NOT A_OWN_PROCESS)
    set(runs ${CMAKE_CURRENT_BINARY_DIR}/${name}.runs)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ZO_GTEST_RUN};${how};${runs}")
    set(shards)
    if(nshards GREATER 1)
      set(shards --shards ${nshards})
      if(A_WINDOW)
        # One display for each shard.
        set(display RESOURCE_GROUPS "${nshards},display:1")
      endif()
    endif()
    add_test(NAME ${name} COMMAND ${ZO_GTEST_RUN} ${how} --run ${shards} ${runs} $<TARGET_FILE:${name}>
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # The run's own limit is the cases' (the script stops a case that makes
    # no progress); this one only guards against the script itself hanging.
    # Label "run": the test command counts the cases, not the runs.
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name}.run TIMEOUT 3600
                         PROCESSORS ${nshards} LABELS "${label};run" ${display} ${env})
    list(APPEND props FIXTURES_REQUIRED ${name}.run)
  else()
    list(APPEND props ${display})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${props})
endfunction()

# File-reader fuzz targets (native build only).
#   zo_add_fuzzer(NAME SOURCES fuzz_x.cpp DEPS lib SEEDS file-or-dir ... [ITERATIONS n]
#                 [SECONDS_PER_INPUT s])
# The source defines LLVMFuzzerTestOneInput and is linked with a replay driver
# (cmake/fuzz_driver.cpp) that runs the seeds and a fixed stream of
# deterministic mutations of them under ASan/UBSan as a ctest, so every reader
# meets damaged input on every test run. (clang's libFuzzer cannot build this
# tree: clang has no -fexec-charset=CP932.) An input slower than
# SECONDS_PER_INPUT (default 5) fails the test; the driver's operator new
# refuses single requests above 256 MB (cmake/fuzz_driver.h). Longer runs:
#   build/native/bin/NAME --iterations 100000 SEEDS...
function(zo_add_fuzzer name)
  cmake_parse_arguments(A "" "ITERATIONS;SECONDS_PER_INPUT" "SOURCES;DEPS;SEEDS" ${ARGN})
  if(ZO_WINDOWS)
    return()
  endif()
  if(NOT A_ITERATIONS)
    set(A_ITERATIONS 2000)
  endif()
  if(NOT A_SECONDS_PER_INPUT)
    set(A_SECONDS_PER_INPUT 5)
  endif()
  add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/fuzz_driver.cpp)
  target_link_libraries(${name} PRIVATE zo_options ${A_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
  add_test(NAME ${name}
           COMMAND ${name} --iterations ${A_ITERATIONS} --seconds-per-input ${A_SECONDS_PER_INPUT}
                   ${A_SEEDS}
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

# Google Benchmark executables (native build only; not run by the test command,
# whose build leaves them out with -DZO_BENCHMARKS=OFF). Measure with a build
# configured -DZO_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release (scripts/bench.sh
# does that).
option(ZO_BENCHMARKS "Build the benchmark programs (native build)" ON)
function(zo_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(ZO_WINDOWS OR NOT ZO_BENCHMARKS)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: ${name} not built")
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE zo_options ${A_DEPS} benchmark::benchmark)
endfunction()

# windres writes no dependency file, so a resource script would not be
# compiled again when a script, header or picture it includes changes (an
# incremental build then kept old dialogs and toolbar bitmaps). Called once at
# the end of the top-level list: every resource script of every target then
# depends on the framework's scripts and headers and on the files beside it
# and in its res/ folder.
function(zo_track_resource_includes)
  if(NOT ZO_WINDOWS)
    return()
  endif()
  set(dirs ${CMAKE_SOURCE_DIR})
  set(all_dirs)
  set(scripts)
  while(dirs)
    list(POP_FRONT dirs dir)
    list(APPEND all_dirs ${dir})
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(tdir ${t} SOURCE_DIR)
      get_target_property(type ${t} TYPE)
      set(srcs)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(srcs ${t} SOURCES)
      endif()
      get_target_property(isrcs ${t} INTERFACE_SOURCES)
      foreach(s IN LISTS srcs isrcs)
        if(s MATCHES "\\.rc$" AND NOT s MATCHES "\\$<")
          if(NOT IS_ABSOLUTE "${s}")
            set(s ${tdir}/${s})
          endif()
          list(APPEND scripts ${s})
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES scripts)
  file(GLOB framework CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/mfc/win/*.rc
       ${CMAKE_SOURCE_DIR}/platform/mfc/AfxRes.h ${CMAKE_SOURCE_DIR}/controls/*.rc)
  foreach(rc IN LISTS scripts)
    get_filename_component(rcdir ${rc} DIRECTORY)
    file(GLOB beside CONFIGURE_DEPENDS ${rcdir}/*.rc ${rcdir}/*.h ${rcdir}/*.bmp ${rcdir}/*.ico
         ${rcdir}/*.cur ${rcdir}/res/*)
    set_property(SOURCE ${rc} DIRECTORY ${all_dirs} APPEND PROPERTY OBJECT_DEPENDS ${framework} ${beside})
  endforeach()
endfunction()
