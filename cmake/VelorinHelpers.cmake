# Warnings for our own targets: -Wall -Wextra, kept clean.
function(velorin_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# add_unit_test(NAME SOURCES a.cpp b.cpp [LIBS libraries...])
# One GoogleTest executable, registered with CTest, run on the offscreen platform. It links LIBS, or the
# whole library `velorinlib` when LIBS is not given.
function(add_unit_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    velorin_warnings(${name})
    if(NOT ARG_LIBS)
        set(ARG_LIBS velorinlib)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE VELORIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               VELORIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
