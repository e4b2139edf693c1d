# Shared build helpers. Each floor's folders become one static library of their own,
# so a half-finished file in one subsystem does not stop the others from building.

function(mordane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(MORDANE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# mordane_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
function(mordane_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        mordane_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# mordane_test(NAME DIR DEPS ...): one GoogleTest binary of every .cpp under DIR, with the common
# test main (tests/support/test_main.cpp sets the headless SDL drivers).
function(mordane_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
    mordane_warnings(${name})
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()
