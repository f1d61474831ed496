# Copies the committed asset files (all but the manifest) into the build's asset folder.
file(GLOB children LIST_DIRECTORIES true "${SRC}/*")
file(MAKE_DIRECTORY "${DST}")
foreach(child ${children})
  get_filename_component(name "${child}" NAME)
  if(NOT name STREQUAL "manifest")
    file(COPY "${child}" DESTINATION "${DST}")
  endif()
endforeach()
