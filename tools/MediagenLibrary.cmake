# The media generator's painters and file writers, as a library its tests link too.
if(NOT TARGET shoal_mediagen_lib)
  file(GLOB mediagen_lib_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/mediagen/*.cpp)
  list(REMOVE_ITEM mediagen_lib_src ${CMAKE_CURRENT_LIST_DIR}/mediagen/main.cpp)
  if(mediagen_lib_src)
    add_library(shoal_mediagen_lib STATIC ${mediagen_lib_src})
    target_link_libraries(shoal_mediagen_lib PUBLIC shoal_core JPEG::JPEG)
  endif()
endif()
