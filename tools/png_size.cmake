# Fails unless the PNG FILE is WIDTH x HEIGHT pixels.
# cmake -DFILE=x.png -DWIDTH=640 -DHEIGHT=480 -P png_size.cmake
file(READ "${FILE}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 magic)
if(NOT magic STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${FILE}: not a PNG file")
endif()
string(SUBSTRING "${header}" 32 8 w)
string(SUBSTRING "${header}" 40 8 h)
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
if(NOT w EQUAL WIDTH OR NOT h EQUAL HEIGHT)
  message(FATAL_ERROR "${FILE}: ${w} x ${h} pixels, expected ${WIDTH} x ${HEIGHT}")
endif()
