# zolva_add_test(<name> SOURCES <files>... [LIBS <libs>...] [LABELS <labels>...]
#                [MAIN gtest|own|app|platform|player] [TIMEOUT <seconds>] [RUN_SERIAL]
#                [RESOURCE_LOCK <name>])
#
# One GoogleTest executable, each case registered with CTest on its own. Tests run headless:
# Qt on its offscreen platform, SDL audio on its dummy driver, unless a test sets its own.
# MAIN own: the sources bring their own main(). MAIN app, platform or player: tests/test_main.cpp,
# the one main of the program's suites, with a bare application object, the platform layer
# started, or nothing (the player under test starts the platform itself).
# Several LABELS are joined into one ("engine-realtime"): discovery cannot carry a list, and
# `ctest -L` takes a regular expression, so -L engine and -L realtime both still find it.
# RUN_SERIAL: each case runs alone, whatever `ctest -j` says; for tests that measure real time,
# which other tests running beside them could starve. RESOURCE_LOCK: no two cases holding the
# named lock run at once (one name: discovery cannot carry a list). Without either, cases run in
# parallel as -j allows.
include(GoogleTest)

set(ZOLVA_TEST_ENVIRONMENT
    QT_QPA_PLATFORM=offscreen
    SDL_AUDIODRIVER=dummy
    ZOLVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}
    ZOLVA_BINARY_DIR=${CMAKE_BINARY_DIR}
    ZOLVA_SHARED_FIXTURES=${CMAKE_SOURCE_DIR}/../shared/fixtures
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

function(zolva_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "RUN_SERIAL" "MAIN;TIMEOUT;RESOURCE_LOCK"
                          "SOURCES;LIBS;LABELS")
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    # GoogleTest and the standard headers most tests use cost a second or more of each test
    # file's compile; a suite of many files parses them once. (Each suite makes its own: one
    # header shared by all would have to be compiled with every suite's flags and macros.)
    list(LENGTH ARG_SOURCES source_count)
    if(ZOLVA_PRECOMPILED_HEADERS AND source_count GREATER_EQUAL 6)
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <filesystem>
                                  <fstream> <algorithm> <chrono> <functional> <memory>)
    endif()
    if(ARG_MAIN MATCHES "^(app|platform|player)$")
        target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
        string(TOUPPER ${ARG_MAIN} main_kind)
        target_compile_definitions(${name} PRIVATE ZOLVA_TEST_MAIN_${main_kind})
        target_link_libraries(${name} PRIVATE zolva_platform)
    elseif(NOT ARG_MAIN STREQUAL "own")
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    # The environment reaches both the discovery run and every test through `env` as the
    # launcher: passed as a test property, gtest_discover_tests would split its list apart.
    list(JOIN ARG_LABELS "-" label)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${ZOLVA_TEST_ENVIRONMENT}")
    set(properties LABELS "${label}" TIMEOUT ${ARG_TIMEOUT})
    if(ARG_RUN_SERIAL)
        list(APPEND properties RUN_SERIAL TRUE)
    endif()
    if(ARG_RESOURCE_LOCK)
        list(APPEND properties RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${properties})
endfunction()

# Adds every immediate subfolder of the current source folder that has a CMakeLists.txt, so that
# each layer keeps its tests, benchmarks and tools in a folder of its own.
function(zolva_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
