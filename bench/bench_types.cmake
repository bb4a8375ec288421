# zint, a peer barcode library, encodes the same data in the same run as the baseline.
find_library(ZINT_LIBRARY NAMES zint REQUIRED)
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
target_include_directories(${name} PRIVATE ${ZINT_INCLUDE_DIR})
target_link_libraries(${name} PRIVATE ${ZINT_LIBRARY})
