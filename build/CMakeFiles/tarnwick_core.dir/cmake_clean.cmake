file(REMOVE_RECURSE
  "CMakeFiles/tarnwick_core.dir/src/console/files.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/console/files.cpp.o.d"
  "CMakeFiles/tarnwick_core.dir/src/console/screen.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/console/screen.cpp.o.d"
  "CMakeFiles/tarnwick_core.dir/src/console/terminal_host.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/console/terminal_host.cpp.o.d"
  "CMakeFiles/tarnwick_core.dir/src/console/text_layout.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/console/text_layout.cpp.o.d"
  "CMakeFiles/tarnwick_core.dir/src/run/failure.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/run/failure.cpp.o.d"
  "CMakeFiles/tarnwick_core.dir/src/run/run_sequence.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/run/run_sequence.cpp.o.d"
  "CMakeFiles/tarnwick_core.dir/src/run/start_up.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/run/start_up.cpp.o.d"
  "CMakeFiles/tarnwick_core.dir/src/run/text.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/run/text.cpp.o.d"
  "CMakeFiles/tarnwick_core.dir/src/words/string_space.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/words/string_space.cpp.o.d"
  "CMakeFiles/tarnwick_core.dir/src/zz_weak_stubs_tmp.cpp.o"
  "CMakeFiles/tarnwick_core.dir/src/zz_weak_stubs_tmp.cpp.o.d"
  "libtarnwick_core.a"
  "libtarnwick_core.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarnwick_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
