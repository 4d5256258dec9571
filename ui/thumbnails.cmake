# popuran_thumbnails: the contest window's action-button faces, made from sheet C4.
add_library(popuran_thumbnails STATIC
  ${CMAKE_CURRENT_LIST_DIR}/thumbnail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thumbnail.h)
target_include_directories(popuran_thumbnails PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(popuran_thumbnails PUBLIC popuran_pictures Qt6::Gui)
