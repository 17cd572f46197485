file(REMOVE_RECURSE
  "CMakeFiles/tarnwick.dir/src/main.cpp.o"
  "CMakeFiles/tarnwick.dir/src/main.cpp.o.d"
  "tarnwick"
  "tarnwick.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarnwick.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
