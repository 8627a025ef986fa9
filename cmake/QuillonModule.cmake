# Helpers for the module libraries and their test binaries.
#
# Every module is one static library built from the sources in its folder (subfolders included,
# tests/ and fuzz/ excluded). The sources are globbed rather than listed: a module folder holds
# nothing but the module, so a list would only repeat the folder, and CONFIGURE_DEPENDS picks up
# added and removed files at the next build. The dependency direction of the design is enforced here, at configure
# time: a module may link only the modules listed for it below, and only the platform layer (and
# the shared test support) may link Qt's Gui or Widgets libraries.

set(QUILLON_ALLOWED_DEPS_platform_win "")
set(QUILLON_ALLOWED_DEPS_platform_fw platform_win)
set(QUILLON_ALLOWED_DEPS_platform platform_win platform_fw)
set(QUILLON_ALLOWED_DEPS_vendor_audio platform)
set(QUILLON_ALLOWED_DEPS_audio_engine platform vendor_audio)
set(QUILLON_ALLOWED_DEPS_net platform)
set(QUILLON_ALLOWED_DEPS_ui_graphics platform)
set(QUILLON_ALLOWED_DEPS_ui_common platform ui_graphics)
set(QUILLON_ALLOWED_DEPS_ui_bars platform ui_graphics ui_common)
set(QUILLON_ALLOWED_DEPS_ui_navbar platform ui_graphics ui_common)
set(QUILLON_ALLOWED_DEPS_ui_skin platform ui_graphics ui_common)
set(QUILLON_ALLOWED_DEPS_program platform)
set(QUILLON_ALLOWED_DEPS_cd platform program net ui_graphics ui_common ui_bars ui_navbar ui_skin
    vendor_audio)
set(QUILLON_ALLOWED_DEPS_effects platform program ui_graphics ui_common ui_bars ui_navbar ui_skin
    vendor_audio)
set(QUILLON_ALLOWED_DEPS_audio_io platform program ui_graphics ui_common ui_bars ui_navbar ui_skin
    vendor_audio effects)
set(QUILLON_ALLOWED_DEPS_app platform program vendor_audio audio_engine net ui_graphics ui_common
    ui_bars ui_navbar ui_skin cd effects audio_io)

set(QUILLON_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wformat=2
    -Wimplicit-fallthrough -Wsuggest-override -Wundef
    $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wlogical-op>)

set(QUILLON_QT_DEFINES
    QT_NO_KEYWORDS QT_NO_FOREACH QT_NO_CAST_FROM_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)

# The external headers nearly every file includes, precompiled once per module library: parsing
# them was a third of a library file's compile time, and the PCH saves about a tenth of the
# library's whole compile. Only headers from outside the tree belong here, so that editing our own
# headers never rebuilds a PCH.
set(QUILLON_PCH_HEADERS
    <QByteArray> <QList> <QString> <QStringList> <algorithm> <array> <cstdint> <cstring>
    <functional> <memory> <vector>)
# Test binaries add GoogleTest and what most tests include, but only under clang (the sanitizer
# build): there parsing these headers was over half of a test file's compile, and loading them
# from the PCH made a test file three times faster. GCC's PCH with GoogleTest cost more than it
# saved, so the normal build's tests have none.
set(QUILLON_TEST_PCH_HEADERS ${QUILLON_PCH_HEADERS}
    <gtest/gtest.h> <QCoreApplication> <QDir> <QFile> <QTemporaryDir> <cmath> <string>)

# quillon_precompile_headers(<target> <header>...): the target's PCH. Under clang with ccache it
# also writes the .sum file ccache hashes in place of the .pch (see CCACHE_PCH_EXTSUM in the root
# CMakeLists.txt): a fingerprint of the preprocessed headers, which changes exactly when their
# text does, whatever folder the tree was cloned into. The compile flags are in each user's own
# hash already.
function(quillon_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    if(NOT (CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
        return()
    endif()
    string(SHA256 key "${ARGN}")
    get_property(fingerprint GLOBAL PROPERTY QUILLON_PCH_FINGERPRINT_${key})
    if(NOT fingerprint)
        set(probe ${CMAKE_BINARY_DIR}/pch_fingerprint/${key})
        set(text "")
        foreach(h IN LISTS ARGN)
            string(APPEND text "#include ${h}\n")
        endforeach()
        file(WRITE ${probe}.cpp "${text}")
        set(includes "")
        foreach(dir IN LISTS Qt6Core_INCLUDE_DIRS)
            list(APPEND includes -isystem ${dir})
        endforeach()
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -P ${includes} ${probe}.cpp
            OUTPUT_FILE ${probe}.i RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "Could not preprocess the precompiled headers ${ARGN}")
        endif()
        file(SHA256 ${probe}.i sum)
        set(fingerprint "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${sum}")
        set_property(GLOBAL PROPERTY QUILLON_PCH_FINGERPRINT_${key} "${fingerprint}")
    endif()
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.pch.sum
        "${fingerprint}\n")
endfunction()

# Flags shared by every target of ours: warnings, Qt defines, sanitizers, includes from the root.
# TEST marks a test-only target (a test binary, its fakes, the test support): it gets no fuzzer
# coverage, which only the code a harness reaches needs, and QUILLON_TEST_FLAGS last.
function(quillon_set_flags target)
    cmake_parse_arguments(F "TEST" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE ${QUILLON_WARNINGS})
    if(QUILLON_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE ${QUILLON_QT_DEFINES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    if(QUILLON_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=${QUILLON_SANITIZE}
            -fno-omit-frame-pointer -fno-sanitize-recover=all)
        target_link_options(${target} PUBLIC -fsanitize=${QUILLON_SANITIZE})
    endif()
    if(QUILLON_FUZZ AND NOT F_TEST)
        # Coverage for the fuzzer in every library a harness links; the harness adds libFuzzer.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    if(F_TEST AND QUILLON_TEST_FLAGS)
        separate_arguments(test_flags UNIX_COMMAND "${QUILLON_TEST_FLAGS}")
        target_compile_options(${target} PRIVATE ${test_flags})
    endif()
endfunction()

function(_quillon_check_deps name)
    foreach(dep IN LISTS ARGN)
        if(dep MATCHES "^Qt6::(Gui|Widgets)$" AND NOT name MATCHES "^platform_(win|fw)$")
            message(FATAL_ERROR "${name} must stay free of widgets and painting but links ${dep}")
        endif()
        if(dep MATCHES "^quillon::(.*)$")
            set(mod "${CMAKE_MATCH_1}")
            if(NOT mod IN_LIST QUILLON_ALLOWED_DEPS_${name})
                message(FATAL_ERROR "${name} may not depend on ${mod} (see the layer order)")
            endif()
        endif()
    endforeach()
endfunction()

# The folder of a module, relative to the repository root: ui_bars lives in ui/bars, platform_win
# in platform/win; the platform as a whole (its tests) in platform.
function(_quillon_module_dir name out)
    if(name MATCHES "^(ui|platform)_(.*)$")
        set(${out} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
    else()
        set(${out} "${name}" PARENT_SCOPE)
    endif()
endfunction()

# The folders of the modules <name> may use, after the table above.
function(_quillon_allowed_dirs name out)
    set(dirs "")
    foreach(dep IN LISTS QUILLON_ALLOWED_DEPS_${name})
        if(dep STREQUAL "platform")
            list(APPEND dirs platform/win platform/fw)
        else()
            _quillon_module_dir(${dep} dir)
            list(APPEND dirs ${dir})
        endif()
    endforeach()
    set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# quillon_check_includes(<target> OWN <folder>... ALLOWED <folder>... FILES <file>...)
# Makes an include that goes up the layer order, sideways to a module the target may not use, or
# into another module's internal/ folder fail the target's build (cmake/CheckIncludes.cmake).
function(quillon_check_includes target)
    cmake_parse_arguments(C "" "" "OWN;ALLOWED;FILES" ${ARGN})
    get_cmake_property(vars VARIABLES)
    set(modules testing)
    foreach(v IN LISTS vars)
        if(v MATCHES "^QUILLON_ALLOWED_DEPS_(.+)$")
            _quillon_module_dir(${CMAKE_MATCH_1} dir)
            list(APPEND modules ${dir})
        endif()
    endforeach()
    set(args ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes_args.cmake)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
    file(CONFIGURE OUTPUT ${args} CONTENT [[
set(ROOT "@PROJECT_SOURCE_DIR@")
set(OWN "@C_OWN@")
set(ALLOWED "@C_ALLOWED@")
set(MODULES "@modules@")
set(FILES "@C_FILES@")
set(STAMP "@stamp@")
]] @ONLY)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DARGS=${args} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        DEPENDS ${C_FILES} ${args} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMENT "Checking the includes of ${target}" VERBATIM)
    add_custom_target(${target}_includes ALL DEPENDS ${stamp})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        add_dependencies(${target} ${target}_includes)
    endif()
endfunction()

if(QUILLON_BUILD_TESTS)
    add_test(NAME include_direction
        COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake
            -DWORK=${CMAKE_BINARY_DIR}/include_direction_test
            -P ${CMAKE_CURRENT_LIST_DIR}/tests/include_direction_test.cmake)
endif()

# Private headers: a header under an internal/ folder belongs to the folder that holds internal/
# and is implemented there (sources that implement only private headers sit beside them in
# internal/). Only its own module includes it (checked by quillon_check_includes), and it shares
# its name with no public header of its module, so that an include line always tells which one it
# means (checked here, at configure time).
function(_quillon_check_private_names name)
    set(public "")
    set(private "")
    foreach(f IN LISTS ARGN)
        if(f MATCHES "\\.h$")
            get_filename_component(n ${f} NAME)
            if(f MATCHES "/internal/")
                list(APPEND private ${n})
            else()
                list(APPEND public ${n})
            endif()
        endif()
    endforeach()
    foreach(n IN LISTS private)
        if(n IN_LIST public)
            message(FATAL_ERROR "${name}: the private header ${n} has the name of a public one")
        endif()
    endforeach()
endfunction()

# quillon_add_module(NAME <name> [DEPS quillon::a ...] [PRIVATE_DEPS ...] [EXCLUDE <regex> ...]
#                    [GUI_TESTS] [TEST_DEPS <module> ...])
# Sources are every .cpp/.h under the calling folder except tests/, fuzz/ and those matching an
# EXCLUDE pattern. GUI_TESTS: the module's tests make windows, so its test binary uses the widget
# test main (offscreen platform) instead of the core one. TEST_DEPS: modules only the test binary
# links and includes (the real components a module's code reaches through interfaces).
function(quillon_add_module)
    cmake_parse_arguments(M "GUI_TESTS" "NAME" "DEPS;PRIVATE_DEPS;EXCLUDE;TEST_DEPS" ${ARGN})
    _quillon_check_deps(${M_NAME} ${M_DEPS} ${M_PRIVATE_DEPS})
    # Matched relative to the module folder, so that a checkout in a folder named "tests" or
    # "fuzz" keeps its sources.
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER srcs EXCLUDE REGEX "(^|/)(tests|fuzz)/")
    list(TRANSFORM srcs PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    foreach(ex IN LISTS M_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "${ex}")
    endforeach()
    set(has_cpp FALSE)
    foreach(s IN LISTS srcs)
        if(s MATCHES "\\.cpp$")
            set(has_cpp TRUE)
        endif()
    endforeach()
    if(has_cpp)
        add_library(${M_NAME} STATIC ${srcs})
        target_link_libraries(${M_NAME} PUBLIC Qt6::Core ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    else()
        # A module with no code yet is an interface target, so that its dependants still link.
        add_library(${M_NAME} INTERFACE)
        target_link_libraries(${M_NAME} INTERFACE Qt6::Core ${M_DEPS})
        target_include_directories(${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    endif()
    add_library(quillon::${M_NAME} ALIAS ${M_NAME})
    if(has_cpp)
        quillon_set_flags(${M_NAME})
        if(QUILLON_PCH)
            quillon_precompile_headers(${M_NAME} ${QUILLON_PCH_HEADERS})
        endif()
    endif()
    _quillon_check_private_names(${M_NAME} ${srcs})
    _quillon_module_dir(${M_NAME} own)
    _quillon_allowed_dirs(${M_NAME} allowed)
    quillon_check_includes(${M_NAME} OWN ${own} ALLOWED ${allowed} FILES ${srcs})
    if(QUILLON_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        set(kind CORE)
        if(M_GUI_TESTS)
            set(kind GUI)
        endif()
        quillon_add_tests(${M_NAME} ${CMAKE_CURRENT_SOURCE_DIR}/tests ${kind} ${M_TEST_DEPS})
    endif()
    if(QUILLON_FUZZ AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
        quillon_add_fuzzers(${M_NAME} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
    endif()
endfunction()

# quillon_add_fakes(<module>): the module's test doubles in <module folder>/fakes/ become the
# library <module>_fakes, linked by the module's own test binary; only test binaries link it, so the
# program never contains a fake. Call after quillon_add_module (which leaves fakes/ out with
# EXCLUDE "/fakes/").
function(quillon_add_fakes module)
    if(NOT QUILLON_BUILD_TESTS)
        return()
    endif()
    file(GLOB fake_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fakes/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/fakes/*.h)
    add_library(${module}_fakes STATIC ${fake_srcs})
    add_library(quillon::${module}_fakes ALIAS ${module}_fakes)
    target_link_libraries(${module}_fakes PUBLIC quillon::${module})
    quillon_set_flags(${module}_fakes TEST)
    if(TARGET ${module}_tests)
        target_link_libraries(${module}_tests PRIVATE quillon::${module}_fakes)
    endif()
endfunction()

# One test binary per module: <module>_tests from <module>/tests/*.cpp, on the widget test main
# (kind GUI) or the core one (kind CORE). Both mains point the XDG folders at a temporary home.
function(quillon_add_tests module dir kind)
    file(GLOB test_srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    if(NOT test_srcs)
        return()
    endif()
    add_executable(${module}_tests ${test_srcs})
    if(kind STREQUAL "GUI")
        set(main quillon::gui_test_main)
    else()
        set(main quillon::core_test_main)
    endif()
    target_link_libraries(${module}_tests PRIVATE quillon::${module} quillon::test_support ${main}
        GTest::gmock GTest::gtest)
    # Relative to the binary's folder, so that no absolute path enters a compile command.
    file(RELATIVE_PATH data_rel ${CMAKE_CURRENT_BINARY_DIR} ${dir}/data)
    target_compile_definitions(${module}_tests PRIVATE TEST_DATA_REL="${data_rel}")
    quillon_set_flags(${module}_tests TEST)
    if(QUILLON_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        quillon_precompile_headers(${module}_tests ${QUILLON_TEST_PCH_HEADERS})
    endif()
    _quillon_module_dir(${module} own)
    _quillon_allowed_dirs(${module} allowed)
    foreach(dep IN LISTS ARGN)
        target_link_libraries(${module}_tests PRIVATE quillon::${dep})
        _quillon_module_dir(${dep} dep_dir)
        list(APPEND allowed ${dep_dir})
    endforeach()
    quillon_check_includes(${module}_tests OWN ${own} ALLOWED ${allowed} testing FILES ${test_srcs})
    if(QUILLON_TESTS_PER_BINARY)
        # One CTest test runs the whole binary in one process: starting an instrumented binary
        # costs more than most of its tests (the platform's 420 cost 300 CPU seconds one process
        # each, 3 together), and GoogleTest's output still names every failed test.
        add_test(NAME ${module}_tests COMMAND ${module}_tests)
        set_tests_properties(${module}_tests PROPERTIES LABELS ${module} TIMEOUT 1800
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    else()
        gtest_discover_tests(${module}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS ${module} TIMEOUT 120
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()

# Fuzz harnesses, built only by the fuzz preset (clang, QUILLON_FUZZ=ON). Every <module>/fuzz/
# <name>_fuzz.cpp is a libFuzzer harness: it becomes the executable <module>_<name>_fuzz, linked
# against the module library (whose sources carry the coverage instrumentation, see
# quillon_set_flags), and a CTest test that runs it for QUILLON_FUZZ_SECONDS on its seed corpus
# <module>/fuzz/corpus/<name>/ and, where the folder has a make_seeds.sh, the seeds it makes at
# configure time into <build>/fuzz-seeds/<module>/<name>/ (small audio and picture files from the
# system's encoders, which are not committed). <module>/fuzz/<name>.dict, when there, is the
# harness's dictionary. New inputs go to a scratch folder in the build tree, never into the
# committed corpus; a crash, leak, undefined behaviour or hang fails the test and leaves the
# input in <build>/fuzz-artifacts/<target>/. The target all_fuzzers builds every harness.
function(quillon_add_fuzzers module dir)
    set(generated ${PROJECT_BINARY_DIR}/fuzz-seeds/${module})
    if(EXISTS ${dir}/make_seeds.sh)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/make_seeds.sh)
        if(NOT EXISTS ${generated}/made OR ${dir}/make_seeds.sh IS_NEWER_THAN ${generated}/made)
            file(REMOVE_RECURSE ${generated})
            execute_process(COMMAND sh ${dir}/make_seeds.sh ${generated}
                RESULT_VARIABLE seeds_result ERROR_VARIABLE seeds_error)
            if(NOT seeds_result EQUAL 0)
                message(FATAL_ERROR "${dir}/make_seeds.sh failed: ${seeds_error}")
            endif()
            file(TOUCH ${generated}/made)
        endif()
    endif()
    file(GLOB harnesses CONFIGURE_DEPENDS ${dir}/*_fuzz.cpp)
    foreach(src IN LISTS harnesses)
        get_filename_component(file_name ${src} NAME_WE)
        string(REGEX REPLACE "_fuzz$" "" name ${file_name})
        set(corpus "")
        foreach(folder ${dir}/corpus/${name} ${generated}/${name})
            file(GLOB seeds ${folder}/*)
            if(seeds)
                list(APPEND corpus ${folder})
            endif()
        endforeach()
        if(NOT corpus)
            message(FATAL_ERROR "The fuzz harness ${src} has no seed files in ${dir}/corpus/${name}")
        endif()
        set(dictionary "")
        if(EXISTS ${dir}/${name}.dict)
            set(dictionary -dict=${dir}/${name}.dict)
        endif()
        set(target ${module}_${name}_fuzz)
        add_executable(${target} EXCLUDE_FROM_ALL ${src})
        target_link_libraries(${target} PRIVATE quillon::${module})
        quillon_set_flags(${target})
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
        add_dependencies(all_fuzzers ${target})

        set(scratch ${PROJECT_BINARY_DIR}/fuzz-scratch/${target})
        set(artifacts ${PROJECT_BINARY_DIR}/fuzz-artifacts/${target}/)
        file(MAKE_DIRECTORY ${scratch} ${artifacts})
        add_test(NAME fuzz.${target}
            COMMAND ${target} -max_total_time=${QUILLON_FUZZ_SECONDS} -timeout=10 -seed=1
                    -print_final_stats=1 -artifact_prefix=${artifacts} ${dictionary} ${scratch}
                    ${corpus})
        math(EXPR limit "${QUILLON_FUZZ_SECONDS} + 120")
        set_tests_properties(fuzz.${target} PROPERTIES LABELS fuzz TIMEOUT ${limit})
    endforeach()
endfunction()
