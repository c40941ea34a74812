# FIREBIRD folder for embedded files shared between processes.
#
# The embedded engine opens a database file for one process at a time in its
# default mode ("Database already opened with engine instance, incompatible
# with current"). Pointing the environment variable FIREBIRD at this folder
# makes the engine run as SuperClassic, where several processes (two
# terminals on one PC, isql beside the program, a test and its child) share a
# file safely. The folder links everything of Debian's engine folder (the one
# holding plugins.conf, from firebird3.0-server-core) except firebird.conf,
# which is our own. scripts/run and the tests set FIREBIRD to it.
set(POS_FIREBIRD_SHARED_DIR ${CMAKE_BINARY_DIR}/firebird)

execute_process(COMMAND dpkg -L firebird3.0-server-core
                OUTPUT_VARIABLE _pos_fb_files ERROR_QUIET RESULT_VARIABLE _pos_fb_rc)
set(_pos_fb_engine "")
if(_pos_fb_rc EQUAL 0)
  string(REGEX MATCH "[^\n]*/plugins\\.conf" _pos_fb_conf "${_pos_fb_files}")
  if(_pos_fb_conf)
    get_filename_component(_pos_fb_engine "${_pos_fb_conf}" DIRECTORY)
  endif()
endif()
if(NOT _pos_fb_engine)
  find_path(_pos_fb_engine plugins.conf PATHS /usr/lib/x86_64-linux-gnu/firebird/3.0 /usr/lib/firebird/3.0 NO_DEFAULT_PATH)
endif()

if(_pos_fb_engine)
  file(MAKE_DIRECTORY ${POS_FIREBIRD_SHARED_DIR})
  file(GLOB _pos_fb_entries RELATIVE ${_pos_fb_engine} ${_pos_fb_engine}/*)
  foreach(_entry IN LISTS _pos_fb_entries)
    if(NOT _entry STREQUAL "firebird.conf")
      file(CREATE_LINK ${_pos_fb_engine}/${_entry} ${POS_FIREBIRD_SHARED_DIR}/${_entry} SYMBOLIC)
    endif()
  endforeach()
  file(WRITE ${POS_FIREBIRD_SHARED_DIR}/firebird.conf
       "# Written by CMake: see cmake/FirebirdShared.cmake.\nServerMode = SuperClassic\n")
else()
  message(WARNING "Firebird's engine folder (plugins.conf of firebird3.0-server-core) was not found; "
                  "processes cannot share embedded database files.")
endif()
