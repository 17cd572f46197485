file(REMOVE_RECURSE
  "libtarnwick_core.a"
)
