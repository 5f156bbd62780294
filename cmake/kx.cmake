# Helpers shared by every folder: one static library per folder, tests, fuzz targets and benchmarks.

find_program(KX_CCACHE ccache)
if(KX_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${KX_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${KX_CCACHE})
endif()

set(KX_COMPILE_OPTIONS -Wall -Wextra)
# GCC 12 at -O3 reports overlapping copies inside std::string's operator+ that cannot happen (a known false
# positive of its -Wrestrict); it would bury the release build's output.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND KX_COMPILE_OPTIONS -Wno-restrict)
endif()
if(KX_WERROR)
    list(APPEND KX_COMPILE_OPTIONS -Werror)
endif()
if(KX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(KX_FUZZ)
    add_custom_target(fuzzers)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Adds every direct subfolder of DIR that holds a CMakeLists.txt, so that folders can be added without
# touching a shared list.
function(kx_add_existing_subdirectories dir)
    file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
    list(SORT children)
    foreach(child ${children})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
            add_subdirectory(${dir}/${child})
        endif()
    endforeach()
endfunction()

# kx_library(<name> SOURCES <files...> [DEPS <targets...>] [SYSTEM_DEPS <targets...>])
function(kx_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${KX_COMPILE_OPTIONS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
endfunction()

# kx_program(<name> SOURCES <files...> [DEPS <targets...>])
function(kx_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${KX_COMPILE_OPTIONS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# kx_test(<name> SOURCES <files...> [DEPS <targets...>] [LABELS <labels...>] [PROGRAMS <programs...>])
# Tests labelled "xvfb" open real windows; the test-support library starts Xvfb for them. Tests run in their
# folder of the build tree and find the sources through $KX_SOURCE_DIR. PROGRAMS are programs of this build
# that the test runs: each is built first, and its path reaches the test as the macro KX_<PROGRAM>_PATH.
function(kx_test name)
    if(NOT KX_TESTS OR KX_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;PROGRAMS" ${ARGN})
    find_package(GTest REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${KX_COMPILE_OPTIONS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} kxtest_support GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    foreach(program ${ARG_PROGRAMS})
        string(TOUPPER ${program} macro)
        target_compile_definitions(${name} PRIVATE KX_${macro}_PATH="$<TARGET_FILE:${program}>")
        add_dependencies(${name} ${program})
    endforeach()
    set(labels "")
    if(ARG_LABELS)
        set(labels LABELS "${ARG_LABELS}")
    endif()
    # The unoptimised sanitizer build runs the installation-wide tests tens of times slower.
    set(timeout 300)
    if(KX_SANITIZE)
        set(timeout 3000)
    endif()
    include(GoogleTest)
    # Windows the tests open meet in a folder of the build tree, never in the user's own; tests of the
    # messages between processes take a private one (tests/support/private_ipc_folder.h).
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${labels} TIMEOUT ${timeout}
                         ENVIRONMENT "KX_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                         ENVIRONMENT_MODIFICATION "KX_IPC_DIR=set:${PROJECT_BINARY_DIR}/ipc")
endfunction()

# kx_fuzz_target(<name> SOURCES <files...> [DEPS <targets...>]): built only with KX_FUZZ (clang); the test
# script runs each one for a short fixed time.
function(kx_fuzz_target name)
    if(NOT KX_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
    add_dependencies(fuzzers ${name})
endfunction()

# kx_bench(<name> SOURCES <files...> [DEPS <targets...>]): Google Benchmark programs, built, never run by tests.
function(kx_bench name)
    if(NOT KX_BENCH OR KX_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${KX_COMPILE_OPTIONS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
