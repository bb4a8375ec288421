find_package(Qt6 REQUIRED COMPONENTS Gui Widgets PrintSupport Test)
target_link_libraries(${target} PRIVATE Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Test)
