# The demo story: content/demo compiled into the game folder's data file and
# map file at build time, so that build/game is ready to run. The listing (record
# to source line) stays in the build folder for reading scenario errors.

set(K3_DEMO_DIR ${CMAKE_SOURCE_DIR}/content/demo)
set(k3_demo_script ${K3_DEMO_DIR}/story.k3s)
set(k3_demo_maps ${K3_DEMO_DIR}/maps.k3m)
set(k3_demo_listing ${CMAKE_BINARY_DIR}/demo/story.lst)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/demo)

add_custom_command(
  OUTPUT ${K3_GAME_DIR}/KORVEN3.DAT
  COMMAND korven3-tool script ${k3_demo_script} ${K3_GAME_DIR}/KORVEN3.DAT --listing ${k3_demo_listing}
  DEPENDS korven3-tool ${k3_demo_script}
  COMMENT "Compiling the demo story into KORVEN3.DAT"
  VERBATIM)

# The map source names the story for its event labels, so a changed story
# rebuilds the maps too.
add_custom_command(
  OUTPUT ${K3_GAME_DIR}/KORVEN3D.MAP
  COMMAND korven3-tool map ${k3_demo_maps} ${K3_GAME_DIR}/KORVEN3D.MAP
  DEPENDS korven3-tool ${k3_demo_maps} ${k3_demo_script}
  COMMENT "Building the demo maps into KORVEN3D.MAP"
  VERBATIM)

add_custom_target(k3_demo ALL DEPENDS ${K3_GAME_DIR}/KORVEN3.DAT ${K3_GAME_DIR}/KORVEN3D.MAP)

# The real-window smoke test: the game under Xvfb with the SDL backend. The
# close request goes through a small X client of ours, since the xdotool that
# Debian ships destroys a window instead of asking it to close.
# SDL's development package brings Xlib along.
find_package(X11 REQUIRED)
add_executable(k3_close_request ${CMAKE_SOURCE_DIR}/tests/demo/close_request.c)
target_link_libraries(k3_close_request PRIVATE X11::X11)
add_test(NAME demo_smoke
         COMMAND ${CMAKE_SOURCE_DIR}/tests/demo/smoke.sh ${K3_GAME_DIR} ${CMAKE_BINARY_DIR}/demo/smoke
                 $<TARGET_FILE:k3_close_request> $<TARGET_FILE:korven3-tool>)
# 77: the tools it needs (Xvfb, xdotool, xwd, netpbm) are not installed.
set_tests_properties(demo_smoke PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77)
