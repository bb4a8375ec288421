# The main block is built into the test under another name, so that the test can run it.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/app/BarLabel.cpp)
target_compile_definitions(${target} PRIVATE BARLABEL_MAIN=BarLabelMain)
target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::Test)
