# The program's version and addresses, the tooltip picture drawn by the program's own boards, and
# the install rules of the portable program folder.

# --- version and addresses --------------------------------------------------------------------
foreach(part MAJOR MINOR PATCH TWEAK)
  set(value "${PROJECT_VERSION_${part}}")
  if(value STREQUAL "")
    set(value 0)
  endif()
  target_compile_definitions(cubrix_ui PRIVATE CUBRIX_VERSION_${part}=${value})
endforeach()
set(CUBRIX_SITE_URL "https://cubrix.org/" CACHE STRING "Base address of the web site (ends with /)")
set(CUBRIX_COMMUNITY_URL "https://cubrix.org/community/" CACHE STRING "Address of the community page")
set(CUBRIX_ADMIN_EMAIL "admin@cubrix.org" CACHE STRING "Contact address of the administrators")
target_compile_definitions(cubrix_ui PRIVATE CUBRIX_SITE_URL="${CUBRIX_SITE_URL}"
  CUBRIX_COMMUNITY_URL="${CUBRIX_COMMUNITY_URL}" CUBRIX_ADMIN_EMAIL="${CUBRIX_ADMIN_EMAIL}")

# --- the tooltip picture -------------------------------------------------------------------------
add_executable(cubrix-mktooltip tools/MakeTooltip.cpp)
target_link_libraries(cubrix-mktooltip PRIVATE cubrix_ui)
set(CUBRIX_TOOLTIP_PNG ${CMAKE_CURRENT_BINARY_DIR}/art/tooltip.png CACHE INTERNAL "The drawn tooltip picture")
add_custom_command(
  OUTPUT ${CUBRIX_TOOLTIP_PNG}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:cubrix-mktooltip> ${CUBRIX_TOOLTIP_PNG}
  DEPENDS cubrix-mktooltip
  COMMENT "Drawing the tooltip picture"
  VERBATIM)
add_custom_target(cubrix_tooltip DEPENDS ${CUBRIX_TOOLTIP_PNG})
# The picture joins the executables (the library draws it, so it cannot carry it). File properties
# belong to the directory that sets them, so they are set where the executable is defined.
function(cubrix_add_tooltip_picture target)
  add_dependencies(${target} cubrix_tooltip)
  set_source_files_properties(${CUBRIX_TOOLTIP_PNG} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS tooltip/tooltip.png)
  qt_add_resources(${target} "cubrix_tooltip" PREFIX "/" FILES ${CUBRIX_TOOLTIP_PNG})
endfunction()
cubrix_add_tooltip_picture(Cubrix)

# --- the portable program folder -------------------------------------------------------------------
set(CUBRIX_INSTALL_PROGRAM_DIR "." CACHE STRING
    "Folder of the program, its database, sound and manual, relative to the install prefix")
install(TARGETS Cubrix RUNTIME DESTINATION ${CUBRIX_INSTALL_PROGRAM_DIR})
# The database is the player's own once installed: the program writes the saved game into it.
install(FILES ${CUBRIX_DAT_FILE} ${CUBRIX_MOVE_WAV} DESTINATION ${CUBRIX_INSTALL_PROGRAM_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
