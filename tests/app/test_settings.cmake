# The settings test runs the tool that makes the delivered files on a folder of its own.
target_compile_definitions(${target} PRIVATE
  BARLABEL_MAKE_DATABASES="$<TARGET_FILE:make_databases>")
# It keys copies of the delivered files with passwords of its own (sqlite3_rekey).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLCIPHER_SETTINGS_TEST REQUIRED IMPORTED_TARGET sqlcipher)
target_compile_definitions(${target} PRIVATE SQLITE_HAS_CODEC)
target_link_libraries(${target} PRIVATE PkgConfig::SQLCIPHER_SETTINGS_TEST)
