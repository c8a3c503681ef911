# Warnings for our own targets: -Wall -Wextra, and any warning fails the build. Third-party code (Qt,
# GoogleTest, Botan) comes in through system include folders and is not held to this.
function(velorin_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# velorin_test_main(TARGET none|core|gui|program [OFFSCREEN])
# Gives TARGET the one entry of the test programs (tests/TestMain.cpp) and the application object it creates:
#   none     no application object (the widget-free library)
#   core     a QCoreApplication (processes and their event loop, no display)
#   gui      a QGuiApplication (fonts and PDF output, no widgets)
#   program  the programs' own application object and fonts, every modal window answered by the tests
# OFFSCREEN: the entry puts itself and the programs it starts on the offscreen platform also when it is run by
# hand.
function(velorin_test_main target app)
    cmake_parse_arguments(ARG "OFFSCREEN" "" "" ${ARGN})
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
    target_link_libraries(${target} PRIVATE GTest::gtest)
    if(app STREQUAL "none")
    elseif(app STREQUAL "core")
        target_compile_definitions(${target} PRIVATE VELORIN_TEST_APLIKACE_CORE)
        target_link_libraries(${target} PRIVATE Qt6::Core)
    elseif(app STREQUAL "gui")
        target_compile_definitions(${target} PRIVATE VELORIN_TEST_APLIKACE_GUI)
        target_link_libraries(${target} PRIVATE Qt6::Gui)
    elseif(app STREQUAL "program")
        target_compile_definitions(${target} PRIVATE VELORIN_TEST_APLIKACE_PROGRAM)
        target_link_libraries(${target} PRIVATE velorin_widgets velorin_platform)
    else()
        message(FATAL_ERROR "velorin_test_main(${target}): the application is none, core, gui or program, not '${app}'")
    endif()
    if(ARG_OFFSCREEN)
        target_compile_definitions(${target} PRIVATE VELORIN_TEST_OFFSCREEN)
    endif()
endfunction()

# velorin_add_test(NAME KIND unit|gui|e2e SOURCES files... [LIBS libraries...] [APP none|core|gui|program]
#                  [TIMEOUT seconds] [COMMAND_PREFIX command...])
# One GoogleTest executable with the shared test entry, registered with CTest under NAME.
# - LIBS: what it links; a unit test links the whole library `velorinlib` when LIBS is not given.
# - APP: the application object its entry creates (see velorin_test_main); by default none for a unit test,
#   program for a GUI or end-to-end test.
# - A GUI test starts with a print service without printers (tests/TestMain.cpp), whatever the machine has.
# - It runs with LC_ALL=C.UTF-8 on the offscreen platform (a unit test of the Windows build on the system's, see
#   below); with COMMAND_PREFIX (e.g. xvfb-run ...) it runs under that command instead, on the display the
#   command provides.
# - VELORIN_SOURCE_DIR and VELORIN_BINARY_DIR name the source and build folders; an end-to-end test's
#   entry also keeps the programs it starts on the offscreen platform when it is run by hand.
function(velorin_add_test name)
    cmake_parse_arguments(ARG "" "KIND;APP;TIMEOUT" "SOURCES;LIBS;COMMAND_PREFIX" ${ARGN})
    if(NOT ARG_KIND MATCHES "^(unit|gui|e2e)$")
        message(FATAL_ERROR "velorin_add_test(${name}): KIND is unit, gui or e2e")
    endif()
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "velorin_add_test(${name}): no SOURCES")
    endif()
    if(NOT ARG_APP)
        if(ARG_KIND STREQUAL "unit")
            set(ARG_APP none)
        else()
            set(ARG_APP program)
        endif()
    endif()
    if(NOT ARG_LIBS AND ARG_KIND STREQUAL "unit")
        set(ARG_LIBS velorinlib)
    endif()

    add_executable(${name} ${ARG_SOURCES})
    velorin_warnings(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
    if(ARG_KIND STREQUAL "e2e" AND NOT ARG_COMMAND_PREFIX)
        velorin_test_main(${name} ${ARG_APP} OFFSCREEN)
    else()
        velorin_test_main(${name} ${ARG_APP})
    endif()
    target_compile_definitions(${name} PRIVATE VELORIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               VELORIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # The windows' suites print only on printers of their own, never on the machine's.
    if(ARG_KIND STREQUAL "gui")
        target_compile_definitions(${name} PRIVATE VELORIN_TEST_BEZ_TISKAREN)
        target_link_libraries(${name} PRIVATE velorin_tiskarny_dvojnik)
    endif()

    if(ARG_COMMAND_PREFIX)
        add_test(NAME ${name} COMMAND ${ARG_COMMAND_PREFIX} $<TARGET_FILE:${name}>)
        set(prostredi "LC_ALL=C.UTF-8")
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(prostredi "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
        if(WIN32 AND ARG_KIND STREQUAL "unit")
            # The unit suites of the Windows build run on the system's platform: its font database is Windows'
            # own, with the Wine prefix's replacements of Arial and Courier New, which Qt's offscreen platform on
            # Windows does not see (the print layouts would be measured in other fonts).
            set(prostredi "LC_ALL=C.UTF-8")
        endif()
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${prostredi}")
    if(ARG_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
endfunction()
