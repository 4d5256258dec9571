# Contest scoring, the ranking and the ending's pages.
target_sources(popuran_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/contest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ending_pages.cpp)
