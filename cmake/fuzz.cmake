# Fuzz targets: one program per file under fuzz/, built with clang's libFuzzer
# (configure with clang and -DK3_FUZZ=ON; test.sh and fuzz.sh do). Every
# library of the game is instrumented for coverage; `k3_fuzz` builds them all.
file(GLOB k3_fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
list(FILTER k3_fuzz_srcs EXCLUDE REGEX "/fuzz_support\\.cpp$")
add_custom_target(k3_fuzz)
foreach(src ${k3_fuzz_srcs})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src} ${CMAKE_SOURCE_DIR}/fuzz/fuzz_support.cpp)
  # The tests' fakes and fixtures are headers or single files: no test harness needed.
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(fuzz_${name} PRIVATE k3_shell GTest::gtest)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(k3_fuzz fuzz_${name})
endforeach()
# The save loader compares whole games, as the save tests do.
target_sources(fuzz_save_loader PRIVATE ${CMAKE_SOURCE_DIR}/tests/data/saves/save_fixture.cpp)
