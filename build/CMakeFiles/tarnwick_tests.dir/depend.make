# Empty dependencies file for tarnwick_tests.
# This may be replaced when dependencies are built.
