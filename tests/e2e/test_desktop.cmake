# The program as a process on a desktop of the test's own (Xvfb, openbox, xdotool, import):
# the program itself must be built, the screenshots are read with Qt and the symbols on them
# with ZBar.
find_package(Qt6 REQUIRED COMPONENTS Gui)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
target_link_libraries(${target} PRIVATE Qt6::Gui PkgConfig::ZBAR)
add_dependencies(${target} BarLabel)
