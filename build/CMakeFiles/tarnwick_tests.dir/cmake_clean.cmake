file(REMOVE_RECURSE
  "CMakeFiles/tarnwick_tests.dir/tests/console/screen_test.cpp.o"
  "CMakeFiles/tarnwick_tests.dir/tests/console/screen_test.cpp.o.d"
  "CMakeFiles/tarnwick_tests.dir/tests/support/fake_host.cpp.o"
  "CMakeFiles/tarnwick_tests.dir/tests/support/fake_host.cpp.o.d"
  "tarnwick_tests"
  "tarnwick_tests.pdb"
  "tarnwick_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarnwick_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
