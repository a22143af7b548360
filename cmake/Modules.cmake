# One static library per folder: every .cpp in it, headers included as "engine/core/World.h".
function(qm_library name dir)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# One test program per folder of tests/, run through ctest. GL: the program opens a GL surface (see
# tests/support/NoLeakCheck.cpp). LABELS: ctest labels for all of its tests.
function(qm_test name dir)
  cmake_parse_arguments(ARG "GL" "" "LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  if(ARG_GL)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/NoLeakCheck.cpp)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  if(ARG_LABELS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Adds the folder's CMakeLists.txt once the folder exists, so that layers can grow one at a time. A folder
# with sources but no CMakeLists.txt is an error: its code would silently be left out of the build.
function(qm_add_if_present dir)
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${path}/CMakeLists.txt)
    add_subdirectory(${dir})
  elseif(IS_DIRECTORY ${path})
    file(GLOB_RECURSE stray ${path}/*.cpp ${path}/*.h)
    if(stray)
      message(FATAL_ERROR "${path} has sources but no CMakeLists.txt")
    endif()
  endif()
endfunction()

# Adds every .cpp of the current folder of src/ (and its subfolders) to the game library.
function(qm_gameplay_folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  target_sources(qm_gameplay PRIVATE ${sources})
endfunction()
