# Run with `cmake -DROOT=<source> -P rooms_test.cmake`: every source file
# includes only headers of its own room and of the rooms it builds on, and
# only the window system's own folder and the window tests include Qt. The
# link lines say the same for libraries (cmake/CheckRooms.cmake); this finds
# a header-only include that would slip past them.
cmake_minimum_required(VERSION 3.25)

# room -> the rooms its files may include
set(allowed_base base)
set(allowed_geometry base geometry)
set(allowed_surface base geometry surface)
set(allowed_viewing base geometry viewing)
set(allowed_meshio base geometry meshio)
set(allowed_raster base geometry raster)
set(allowed_shading base geometry surface viewing raster shading)
set(allowed_model base geometry surface viewing meshio raster shading model)
set(allowed_platform base raster platform)
set(allowed_editor base geometry surface viewing meshio raster shading model platform editor)
set(allowed_fuzz base geometry meshio fuzz)

set(failures "")
foreach(room base geometry surface viewing meshio raster shading model platform editor fuzz)
  file(GLOB sources ${ROOT}/${room}/*.h ${ROOT}/${room}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(target_room ${CMAKE_MATCH_1})
        if(NOT target_room IN_LIST allowed_${room})
          string(APPEND failures "${source}: ${line} (${room} may not include ${target_room})\n")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<Q")
        string(APPEND failures "${source}: ${line} (only platform/qt includes Qt)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that cross a room's wall:\n${failures}")
endif()
