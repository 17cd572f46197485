# Writes OUTPUT, a ctest file with one test per test suite of BINARY: each
# runs the suite's tests in one start of the binary. The suites whose names
# match SPLIT (tests that take seconds each) get one test per test instead,
# so that they can run side by side. Run after every build of the test
# binary.
#
# An entry whose tests were all skipped (GTEST_SKIP: no tmux, no Wine
# build, no dpkg-dev) is reported by ctest as skipped, not as passed: the
# entry knows how many tests it runs, and GoogleTest's summary then counts
# exactly that many as skipped ("[  SKIPPED ] 3 tests, listed below:"),
# which it can only do when none of them passed or failed. An entry with
# some tests skipped and the others passed is passed.
execute_process(COMMAND ${BINARY} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} --gtest_list_tests failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(count 0)

# One ctest entry: its name, the --gtest_filter pattern, and how many tests
# the pattern selects.
function(add_entry name filter tests)
  if(tests EQUAL 1)
    set(counted "1 test")
  else()
    set(counted "${tests} tests")
  endif()
  string(APPEND content
    "add_test([==[${name}]==] [==[${BINARY}]==] [==[--gtest_filter=${filter}]==] --gtest_color=no)\n"
    "set_tests_properties([==[${name}]==] PROPERTIES SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\] ${counted}, listed below:]==])\n")
  # The tests of the Windows build in a console under Wine share one Wine
  # server, and each waits for Wine to hand its terminal's modes back at the
  # end; two at once can keep each other waiting past their limits, so they
  # take turns (the other entries still run beside them).
  if(name MATCHES "^WineInAConsole\\.")
    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES RESOURCE_LOCK wine_console)\n")
  endif()
  math(EXPR count "${count} + 1")
  set(content "${content}" PARENT_SCOPE)
  set(count ${count} PARENT_SCOPE)
endfunction()

set(suite "")
set(suite_tests 0)
set(split_suite FALSE)
foreach(line IN LISTS lines)
  # A suite's line starts in column 1 and ends with a point, perhaps
  # followed by a comment ("Suite.  # TypeParam = ..."); its tests follow,
  # indented, perhaps with a comment too.
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    if(NOT suite STREQUAL "" AND NOT split_suite)
      add_entry("${suite}" "${suite}.*" ${suite_tests})
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(suite_tests 0)
    set(split_suite FALSE)
    if(DEFINED SPLIT AND NOT SPLIT STREQUAL "" AND suite MATCHES "${SPLIT}")
      set(split_suite TRUE)
    endif()
  elseif(NOT suite STREQUAL "" AND line MATCHES "^  ([^ ]+)")
    math(EXPR suite_tests "${suite_tests} + 1")
    if(split_suite)
      add_entry("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" 1)
    endif()
  endif()
endforeach()
if(NOT suite STREQUAL "" AND NOT split_suite)
  add_entry("${suite}" "${suite}.*" ${suite_tests})
endif()
if(count EQUAL 0)
  message(FATAL_ERROR "${BINARY} lists no test suites")
endif()
file(WRITE "${OUTPUT}" "${content}")
