find_package(Qt6 REQUIRED COMPONENTS Gui)
target_link_libraries(${target} PRIVATE Qt6::Gui)
