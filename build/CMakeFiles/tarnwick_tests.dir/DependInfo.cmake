
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/console/screen_test.cpp" "CMakeFiles/tarnwick_tests.dir/tests/console/screen_test.cpp.o" "gcc" "CMakeFiles/tarnwick_tests.dir/tests/console/screen_test.cpp.o.d"
  "/work/main/tests/support/fake_host.cpp" "CMakeFiles/tarnwick_tests.dir/tests/support/fake_host.cpp.o" "gcc" "CMakeFiles/tarnwick_tests.dir/tests/support/fake_host.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/tarnwick_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
