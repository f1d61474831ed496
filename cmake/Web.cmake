# The browser build (emcmake cmake): the core compiled to wasm on the asset pack of a native build, with the
# libraries it needs built here from their Debian source packages (make web unpacks them).
if(NOT EMSCRIPTEN)
  return()
endif()
set(PH_TESTS OFF)
set(PH_BENCH OFF)
set(PH_FUZZ OFF)
set(PH_WEB_SOURCES ${CMAKE_BINARY_DIR}/src CACHE PATH "where the Debian source packages are unpacked")

file(GLOB tinyxml2_source ${PH_WEB_SOURCES}/tinyxml2-*/tinyxml2.cpp)
if(NOT tinyxml2_source)
  message(FATAL_ERROR "no tinyxml2 source in ${PH_WEB_SOURCES} (scripts/debian-source tinyxml2 ${PH_WEB_SOURCES})")
endif()
list(GET tinyxml2_source 0 tinyxml2_source)
get_filename_component(tinyxml2_dir ${tinyxml2_source} DIRECTORY)
add_library(ph_tinyxml2 STATIC ${tinyxml2_source})
target_compile_options(ph_tinyxml2 PRIVATE -w)
target_include_directories(ph_tinyxml2 SYSTEM PUBLIC ${tinyxml2_dir})
add_library(tinyxml2::tinyxml2 ALIAS ph_tinyxml2)
# find_package(tinyxml2) finds the library above.
file(WRITE ${CMAKE_BINARY_DIR}/web-packages/tinyxml2-config.cmake "set(tinyxml2_FOUND TRUE)\n")
set(tinyxml2_DIR ${CMAKE_BINARY_DIR}/web-packages CACHE PATH "" FORCE)
message(STATUS "Browser build: tinyxml2 from ${tinyxml2_dir}")
