# The label request on the program's own windows, report and database files: it links the
# program's units and copies the delivered database files from the program folder.
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets PrintSupport)
target_link_libraries(${name} PRIVATE app_lib Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
target_compile_definitions(${name} PRIVATE BARLABEL_PROGRAM_DIR="${BARLABEL_PROGRAM_DIR}")
if(TARGET databases)
  add_dependencies(${name} databases)
endif()
