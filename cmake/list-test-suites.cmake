# Writes OUTPUT, a ctest file with one test per test suite of BINARY: each
# runs the suite's tests in one start of the binary. The suites whose names
# match SPLIT (tests that take seconds each) get one test per test instead,
# so that they can run side by side. Run after every build of the test
# binary.
execute_process(COMMAND ${BINARY} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} --gtest_list_tests failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(count 0)
set(split_suite FALSE)
foreach(line IN LISTS lines)
  # A suite's line starts in column 1 and ends with a point, perhaps
  # followed by a comment ("Suite.  # TypeParam = ..."); its tests follow,
  # indented, perhaps with a comment too.
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(split_suite FALSE)
    if(DEFINED SPLIT AND NOT SPLIT STREQUAL "" AND suite MATCHES "${SPLIT}")
      set(split_suite TRUE)
    else()
      string(APPEND content "add_test([==[${suite}]==] [==[${BINARY}]==] [==[--gtest_filter=${suite}.*]==])\n")
      math(EXPR count "${count} + 1")
    endif()
  elseif(split_suite AND line MATCHES "^  ([^ ]+)")
    set(test "${suite}.${CMAKE_MATCH_1}")
    string(APPEND content "add_test([==[${test}]==] [==[${BINARY}]==] [==[--gtest_filter=${test}]==])\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${BINARY} lists no test suites")
endif()
file(WRITE "${OUTPUT}" "${content}")
