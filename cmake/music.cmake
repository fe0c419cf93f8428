# The MP3 encoder (for the music generator's renders) ships no pkg-config file on Debian.
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
find_path(MP3LAME_INCLUDE_DIR lame/lame.h REQUIRED)
target_link_libraries(k3_platform PRIVATE ${MP3LAME_LIBRARY})
target_include_directories(k3_platform PRIVATE ${MP3LAME_INCLUDE_DIR})

# The four music folders of the game folder, 28 pieces each, made by the music
# generator. The titles are the track table's; a change there shows up here as
# a file the build keeps asking for.
set(K3_MUSIC_TITLES
  Extreme peaceful Cheerfu2 Approach Intercep Varek Selfdefe D Movealon Topofwin
  Aslongas Staywit2 Anciento Heat Dontbe Wild Debug Yourunde cosmic Reborn
  holy overture Staywit1 night prologue I-e-ji conqueror battles)
set(k3_music_outputs)
foreach(title ${K3_MUSIC_TITLES})
  foreach(folder MidiGS MidiXG MidiGM)
    list(APPEND k3_music_outputs ${K3_GAME_DIR}/${folder}/${title}.MID)
  endforeach()
  list(APPEND k3_music_outputs ${K3_GAME_DIR}/mp3/${title}.mp3)
endforeach()

# Runs again when the composer or the rendering code changes, not on every
# relink of the tool.
add_custom_command(
  OUTPUT ${k3_music_outputs}
  COMMAND korven3-tool music ${K3_GAME_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/commands/music.cpp
          ${CMAKE_SOURCE_DIR}/src/engine/sound/music_tracks.cpp
          ${CMAKE_SOURCE_DIR}/src/platform/synth_render.cpp
          ${CMAKE_SOURCE_DIR}/src/platform/lame_encoder.cpp
          ${CMAKE_SOURCE_DIR}/src/platform/synth.cpp
  COMMENT "Composing and rendering the music folders"
  VERBATIM)
add_custom_target(k3_music ALL DEPENDS ${k3_music_outputs})
