# The label-sheet tests drive the windows through Qt, run statements on the copied database
# files and read the printed symbols back with ZBar.
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
target_link_libraries(${target} PRIVATE Qt6::Gui Qt6::Widgets Qt6::Test PkgConfig::SQLCIPHER
  PkgConfig::ZBAR)
