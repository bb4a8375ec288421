find_package(Qt6 REQUIRED COMPONENTS Gui Widgets Test)
find_package(JPEG REQUIRED)
target_link_libraries(${target} PRIVATE Qt6::Gui Qt6::Widgets Qt6::Test JPEG::JPEG)
