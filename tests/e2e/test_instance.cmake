# The program as a process on a desktop of the test's own (Desktop.h): it needs the program.
add_dependencies(${target} BarLabel)
