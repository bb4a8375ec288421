# The program as a process on a desktop of the test's own (Desktop.h): it needs the program; the
# rows are read back through the program-folder fixture's helper (Qt's test library).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::Test)
add_dependencies(${target} BarLabel)
