# The whole road of a label request: the windows through Qt, the printed sheet through
# pdftoppm, its symbols read back with ZBar.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::Test PkgConfig::ZBAR)
