# The desktop program: commands, start-up, window and the GTK/WebKitGTK platform layer.
find_package(nlohmann_json REQUIRED)
pkg_check_modules(IVRA_GTK REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1 libnotify gio-unix-2.0)

# Commands, bridge table and start-up logic: plain C++, no GTK, so the tests run without a display.
file(GLOB IVRA_SHELL_SOURCES CONFIGURE_DEPENDS src/commands/*.cpp src/app/*.cpp src/platform/*.cpp)
list(REMOVE_ITEM IVRA_SHELL_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/app/startup.cpp)
add_library(ivra_shell STATIC ${IVRA_SHELL_SOURCES})
target_include_directories(ivra_shell PUBLIC src)
target_link_libraries(ivra_shell PUBLIC ivra_core nlohmann_json::nlohmann_json Threads::Threads)
if(IVRA_AUTOMATION)
  target_compile_definitions(ivra_shell PUBLIC IVRA_AUTOMATION=1)
endif()

# The GTK 3 + WebKitGTK 4.1 backend of the platform interface.
file(GLOB IVRA_GTK_SOURCES CONFIGURE_DEPENDS src/platform/gtk/*.cpp)
add_library(ivra_platform_gtk STATIC ${IVRA_GTK_SOURCES})
target_include_directories(ivra_platform_gtk PUBLIC src)
target_link_libraries(ivra_platform_gtk PUBLIC ivra_shell PkgConfig::IVRA_GTK)
if(IVRA_BENCH)
  # Benchmark builds report when the first view is interactive (scripts/startup-bench.ts).
  target_compile_definitions(ivra_platform_gtk PRIVATE IVRA_STARTUP_PROBE=1)
endif()

# The UI bundle: Vite builds dist/ from the UI sources, and the files are compiled into a
# GResource bundle linked into the program.
set(IVRA_ROOT ${PROJECT_SOURCE_DIR})
file(GLOB_RECURSE IVRA_UI_SOURCES CONFIGURE_DEPENDS
  ${IVRA_ROOT}/ui/* ${IVRA_ROOT}/model/* ${IVRA_ROOT}/session/* ${IVRA_ROOT}/public/*)
list(FILTER IVRA_UI_SOURCES EXCLUDE REGEX "\\.test\\.tsx?$|/bench/")
set(IVRA_UI_STAMP ${CMAKE_CURRENT_BINARY_DIR}/ui-bundle.stamp)
add_custom_command(
  OUTPUT ${IVRA_UI_STAMP}
  COMMAND npm run --silent build
  COMMAND ${CMAKE_COMMAND} -E touch ${IVRA_UI_STAMP}
  WORKING_DIRECTORY ${IVRA_ROOT}
  DEPENDS ${IVRA_UI_SOURCES} ${IVRA_ROOT}/index.html ${IVRA_ROOT}/vite.config.ts
          ${IVRA_ROOT}/package.json ${IVRA_ROOT}/tsconfig.json
  COMMENT "Building the UI bundle (vite build)"
  VERBATIM)
set(IVRA_UI_RESOURCES_C ${CMAKE_CURRENT_BINARY_DIR}/ui_resources.c)
add_custom_command(
  OUTPUT ${IVRA_UI_RESOURCES_C}
  COMMAND ${CMAKE_COMMAND} -DDIST_DIR=${IVRA_ROOT}/dist -DOUTPUT=${IVRA_UI_RESOURCES_C}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/gtk/embed_ui.cmake
  DEPENDS ${IVRA_UI_STAMP} ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/gtk/embed_ui.cmake
  COMMENT "Embedding the UI bundle"
  VERBATIM)
# The bundle's files become long C string literals, which -Wpedantic would flag.
set_source_files_properties(${IVRA_UI_RESOURCES_C} PROPERTIES COMPILE_OPTIONS -Wno-overlength-strings)

# Start-up wires the plain C++ parts to the platform backend.
add_executable(ivra src/main.cpp src/app/startup.cpp ${IVRA_UI_RESOURCES_C})
target_link_libraries(ivra PRIVATE ivra_platform_gtk)
