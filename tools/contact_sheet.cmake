# contact-sheet: every picture of the game at 1x, side by side and labelled, in
# build/contact_sheet.png for review. Pictures are found in the resources, so new
# ones appear without changes here.
add_executable(contact_sheet ${CMAKE_CURRENT_LIST_DIR}/contact_sheet.cpp)
target_link_libraries(contact_sheet PRIVATE popuran_pictures Qt6::Gui)
add_custom_target(contact-sheet
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:contact_sheet> ${CMAKE_BINARY_DIR}/contact_sheet.png
  DEPENDS contact_sheet
  BYPRODUCTS ${CMAKE_BINARY_DIR}/contact_sheet.png
  COMMENT "Writing contact_sheet.png"
  VERBATIM)
