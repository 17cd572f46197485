# Empty dependencies file for tarnwick_core.
# This may be replaced when dependencies are built.
