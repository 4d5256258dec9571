# popuran_picture_window: the picture window MADO with its work picture and sheets.
add_library(popuran_picture_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/picturewindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picturewindow.h)
target_include_directories(popuran_picture_window PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(popuran_picture_window PUBLIC popuran_core popuran_pictures Qt6::Widgets)
