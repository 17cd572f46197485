# Empty dependencies file for tarnwick.
# This may be replaced when dependencies are built.
