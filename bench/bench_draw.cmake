# zint renders the same symbols in the same run as the baseline; the page image is a QImage.
find_package(Qt6 REQUIRED COMPONENTS Gui)
find_library(ZINT_LIBRARY NAMES zint REQUIRED)
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
target_include_directories(${name} PRIVATE ${ZINT_INCLUDE_DIR})
target_link_libraries(${name} PRIVATE Qt6::Gui ${ZINT_LIBRARY})
