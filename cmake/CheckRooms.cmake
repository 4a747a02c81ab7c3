# Links run one way: each room builds on the rooms below it and never on one
# above. veskel_check_rooms() fails the configuration when a target named
# below reaches, through any chain of links, a library it must not use.

# Every target `target` links, directly or through others, into `out`.
function(_veskel_links_of target out)
  set(seen ${${out}})
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      # Generator expressions such as $<LINK_ONLY:x> name their target inside.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# veskel_forbid_links(TARGETS t... FORBIDDEN f...): none of the targets may
# reach any of the forbidden ones. A forbidden name ending in "::" stands for
# every target of that namespace (Qt6::).
function(veskel_forbid_links)
  cmake_parse_arguments(ARG "" "" "TARGETS;FORBIDDEN" ${ARGN})
  foreach(target ${ARG_TARGETS})
    # A name that is no target would pass unchecked: a misspelling, or a
    # target renamed without its check.
    if(NOT TARGET ${target})
      message(FATAL_ERROR "the room check names ${target}, which is no target")
    endif()
    set(reached)
    _veskel_links_of(${target} reached)
    foreach(link ${reached})
      foreach(forbidden ${ARG_FORBIDDEN})
        string(LENGTH "${forbidden}" length)
        string(SUBSTRING "${link}" 0 ${length} prefix)
        if(link STREQUAL forbidden OR (forbidden MATCHES "::$" AND prefix STREQUAL forbidden))
          message(FATAL_ERROR "${target} links ${link}, which is above it: see docs/architecture.md")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

function(veskel_check_rooms)
  # The numeric core, the reader, the picture's pixels, the model and the
  # fuzz target build without the framework and without Qt.
  set(core base geometry surface viewing meshio raster shading model)
  if(BUILD_TESTING)
    list(APPEND core mesh_reader_corpus base_tests geometry_tests surface_tests surface_peer_tests
                     viewing_tests meshio_tests raster_tests shading_tests export_tests
                     model_tests)
  endif()
  if(VESKEL_FUZZ)
    list(APPEND core fuzz_mesh_reader)
  endif()
  veskel_forbid_links(TARGETS ${core} FORBIDDEN platform platform_qt editor app Qt6::)
  # Rooms below the model know nothing of it.
  veskel_forbid_links(TARGETS base geometry surface viewing meshio raster FORBIDDEN model)
  veskel_forbid_links(TARGETS base FORBIDDEN geometry)
  # The fill knows screen positions and parameters, not the patch or the view.
  veskel_forbid_links(TARGETS raster FORBIDDEN surface viewing shading)
  # The framework without its window system: only the application and the
  # window tests link Qt.
  veskel_forbid_links(TARGETS platform editor FORBIDDEN platform_qt app Qt6::)
endfunction()
