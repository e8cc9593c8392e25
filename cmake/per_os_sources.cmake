# orvix_os_sources(TARGET NAME...): adds NAME_windows.cpp to TARGET when
# building for Windows and NAME_posix.cpp otherwise, so that a room's
# CMakeLists says once which of its files depend on the system.
function(orvix_os_sources target)
  if(WIN32)
    set(os windows)
  else()
    set(os posix)
  endif()
  foreach(name IN LISTS ARGN)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${name}_${os}.cpp)
  endforeach()
endfunction()
