
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/console/files.cpp" "CMakeFiles/tarnwick_core.dir/src/console/files.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/console/files.cpp.o.d"
  "/work/main/src/console/screen.cpp" "CMakeFiles/tarnwick_core.dir/src/console/screen.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/console/screen.cpp.o.d"
  "/work/main/src/console/terminal_host.cpp" "CMakeFiles/tarnwick_core.dir/src/console/terminal_host.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/console/terminal_host.cpp.o.d"
  "/work/main/src/console/text_layout.cpp" "CMakeFiles/tarnwick_core.dir/src/console/text_layout.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/console/text_layout.cpp.o.d"
  "/work/main/src/run/failure.cpp" "CMakeFiles/tarnwick_core.dir/src/run/failure.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/run/failure.cpp.o.d"
  "/work/main/src/run/run_sequence.cpp" "CMakeFiles/tarnwick_core.dir/src/run/run_sequence.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/run/run_sequence.cpp.o.d"
  "/work/main/src/run/start_up.cpp" "CMakeFiles/tarnwick_core.dir/src/run/start_up.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/run/start_up.cpp.o.d"
  "/work/main/src/run/text.cpp" "CMakeFiles/tarnwick_core.dir/src/run/text.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/run/text.cpp.o.d"
  "/work/main/src/words/string_space.cpp" "CMakeFiles/tarnwick_core.dir/src/words/string_space.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/words/string_space.cpp.o.d"
  "/work/main/src/zz_weak_stubs_tmp.cpp" "CMakeFiles/tarnwick_core.dir/src/zz_weak_stubs_tmp.cpp.o" "gcc" "CMakeFiles/tarnwick_core.dir/src/zz_weak_stubs_tmp.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
