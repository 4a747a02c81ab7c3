# Run by `cmake --install` once the desktop files are in place (see
# CMakeLists.txt, which sets VESKEL_DATADIR first).
#
# The desktop learns file types, and which programs open them, from databases
# built out of the installed files. A package manager rebuilds them for its
# own prefix; into a user's own prefix (~/.local) nobody else would. So they
# are rebuilt here when the install goes straight into a prefix inside the
# user's home, and left to the packaging otherwise: DESTDIR set means a
# package is being staged, and a system prefix belongs to the system's tools.

set(data "${VESKEL_DATADIR}")
if(NOT IS_ABSOLUTE "${data}")
  set(data "${CMAKE_INSTALL_PREFIX}/${data}")
endif()
cmake_path(NORMAL_PATH data)

set(user_prefix FALSE)
set(home "$ENV{HOME}")
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  # A package being staged: its own scripts update the databases.
elseif(NOT "$ENV{XDG_DATA_HOME}" STREQUAL "" AND data STREQUAL "$ENV{XDG_DATA_HOME}")
  set(user_prefix TRUE)
elseif(NOT home STREQUAL "" AND NOT home STREQUAL "/")
  cmake_path(IS_PREFIX home "${CMAKE_INSTALL_PREFIX}" NORMALIZE user_prefix)
endif()

if(NOT user_prefix)
  message(STATUS "Not a prefix in the user's home: the MIME and desktop databases under "
                 "${data} are left to the system's tools (update-mime-database, "
                 "update-desktop-database)")
  return()
endif()

foreach(step "update-mime-database;mime;shared-mime-info"
             "update-desktop-database;applications;desktop-file-utils")
  list(GET step 0 tool)
  list(GET step 1 folder)
  list(GET step 2 package)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(STATUS "${tool} not found (package ${package}): ${data}/${folder} is not indexed; "
                   "run it there once it is installed")
    continue()
  endif()
  message(STATUS "Updating: ${data}/${folder}")
  execute_process(COMMAND ${found_${tool}} ${data}/${folder} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(WARNING "${tool} ${data}/${folder} failed (${status})")
  endif()
endforeach()
