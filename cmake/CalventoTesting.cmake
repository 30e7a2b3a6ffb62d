# calvento_add_test(NAME name SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest program per library; its cases run with the build folder as working folder,
# where the generated assets/ live. Each program gets its own XDG data folder under the build tree.
# Labels: unit, gl, e2e, sanitize (the sanitizer build builds and runs those again).
add_custom_target(sanitize_tests)

function(calvento_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  # The sanitizer build only carries the programs that are run there.
  if(CALVENTO_SANITIZE AND NOT "sanitize" IN_LIST T_LABELS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The discovery script splits lists, so the labels travel as one word ("unit+sanitize");
  # ctest -L takes a regular expression, so -L sanitize still finds them.
  string(REPLACE ";" "+" labels "${T_LABELS}")
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}"
               ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-xdg/${T_NAME}")
  if("sanitize" IN_LIST T_LABELS)
    add_dependencies(sanitize_tests ${T_NAME})
  endif()
endfunction()
