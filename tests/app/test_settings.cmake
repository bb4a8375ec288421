# The settings test runs the tool that makes the delivered files on a folder of its own.
target_compile_definitions(${target} PRIVATE
  BARLABEL_MAKE_DATABASES="$<TARGET_FILE:make_databases>")
