# The label-sheet tests link what their shared fixture needs.
include(${CMAKE_CURRENT_LIST_DIR}/LabelSheetFixture.cmake)
