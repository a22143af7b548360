# The interface's fonts ship in the content folder like every other asset (an Android package carries
# them among its assets). They are copied from Debian's fonts packages at configure time, never committed
# and never read from /usr/share/fonts at run time.
set(QM_FONTS
  "DejaVuSans.ttf|/usr/share/fonts/truetype/dejavu|fonts-dejavu-core"
  "DejaVuSans-Bold.ttf|/usr/share/fonts/truetype/dejavu|fonts-dejavu-core"
  "Comfortaa-Bold.ttf|/usr/share/fonts/truetype/comfortaa|fonts-comfortaa")
foreach(entry ${QM_FONTS})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 font)
  list(GET entry 1 folder)
  list(GET entry 2 package)
  # Fonts are the same on every architecture: the build machine's own copy, also when cross-compiling.
  find_file(QM_FONT_${font} ${font} PATHS ${folder} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT QM_FONT_${font})
    message(FATAL_ERROR "${font} not found: install ${package} (scripts/setup.sh)")
  endif()
  file(COPY ${QM_FONT_${font}} DESTINATION ${CMAKE_SOURCE_DIR}/content/fonts)
  # The fonts' licences (SIL Open Font License, Bitstream Vera) ask that their terms travel with them.
  set(licence /usr/share/doc/${package}/copyright)
  if(EXISTS ${licence})
    configure_file(${licence} ${CMAKE_SOURCE_DIR}/content/fonts/${package}-copyright.txt COPYONLY)
  endif()
endforeach()
