# The interface's fonts ship in the content folder like every other asset (an Android package carries
# them among its assets). They are copied from Debian's fonts packages at configure time, never committed
# and never read from /usr/share/fonts at run time.
set(QM_FONT_FILES DejaVuSans.ttf DejaVuSans-Bold.ttf)
foreach(font ${QM_FONT_FILES})
  # Fonts are the same on every architecture: the build machine's own copy, also when cross-compiling.
  find_file(QM_FONT_${font} ${font} PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT QM_FONT_${font})
    message(FATAL_ERROR "${font} not found: install fonts-dejavu-core (scripts/setup.sh)")
  endif()
  file(COPY ${QM_FONT_${font}} DESTINATION ${CMAKE_SOURCE_DIR}/content/fonts)
endforeach()
