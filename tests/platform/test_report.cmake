find_package(Qt6 REQUIRED COMPONENTS Gui Widgets PrintSupport Test)
target_link_libraries(${target} PRIVATE Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Test)

# The printer and preview tests once more against a print server of their own, where the CUPS
# daemon is installed (one job, the known printer's, reaches its queue); skipped elsewhere.
add_test(NAME platform.test_report.with_print_server
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/with_print_server.sh
                 $<TARGET_FILE:${target}> --gtest_filter=OutputTest.*)
set_tests_properties(platform.test_report.with_print_server PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;EXPECT_JOBS=1" SKIP_RETURN_CODE 77 TIMEOUT 120)
