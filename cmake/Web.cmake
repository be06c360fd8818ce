# The browser build (WC_WEB, with emscripten's toolchain): the libraries the native build finds as
# Debian packages are given here as header-only targets over the same Debian headers, and
# Recast/Detour is compiled from Debian's source package, which scripts/web unpacks in the build folder.

# The Debian headers one by one: putting /usr/include itself on the path would mix the host's C
# library into emscripten's.
set(WC_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WC_WEB_INCLUDE})
foreach(dir glm nlohmann fmt stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "The web build needs the headers in /usr/include/${dir} (run scripts/setup)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${WC_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

function(wc_web_header_target name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE ${WC_WEB_INCLUDE})
endfunction()
# What emscripten's C++ library lacks of C++20, for every file of the game.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web-include)
# Its compiler still finds them under std::experimental too, and says so for every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine that ends resumes the one awaiting it as a tail call (C++20's symmetric transfer), which
# WebAssembly has with its tail-call feature (browsers since 2023 and Safari 18.2). Only those: this
# compiler's other tail calls hand structs passed by value to the callee on a stack frame that the
# call has already released.
add_compile_options(-mtail-call -fno-optimize-sibling-calls)
add_link_options(-mtail-call)
# Exceptions work as in the desktop build, with WebAssembly's own exception handling (the same
# browsers as tail calls), so the few edges that catch them (the level and table readers' parse
# errors) report their fault instead of stopping the page.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
wc_web_header_target(glm::glm)
wc_web_header_target(nlohmann_json::nlohmann_json)
wc_web_header_target(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
wc_web_header_target(PkgConfig::STB)
# No threads in the browser build: the game runs on the page's main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

set(WC_RECAST_SOURCE "" CACHE PATH "Unpacked Debian source package of recastnavigation")
if(NOT EXISTS "${WC_RECAST_SOURCE}/Detour/Include/DetourNavMesh.h")
  message(FATAL_ERROR "WC_RECAST_SOURCE must point at the unpacked recastnavigation sources (scripts/web unpacks them)")
endif()
set(recast_parts Recast Detour DetourCrowd DetourTileCache)
set(recast_sources)
set(recast_includes)
foreach(part IN LISTS recast_parts)
  file(GLOB part_sources ${WC_RECAST_SOURCE}/${part}/Source/*.cpp)
  list(APPEND recast_sources ${part_sources})
  list(APPEND recast_includes ${WC_RECAST_SOURCE}/${part}/Include)
endforeach()
add_library(recast STATIC ${recast_sources})
target_include_directories(recast SYSTEM PUBLIC ${recast_includes})

set(WC_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "The folder a web server serves: the page, the program and its data")

# The browser front end and the page's program.
function(wc_web_executable)
  wc_glob_sources(WEB_FRONTEND_SOURCES Engine/Backends/OpenGL Engine/Backends/OpenAL Engine/Backends/Frontend
                  Engine/Backends/Web)
  add_library(engine_frontend STATIC ${WEB_FRONTEND_SOURCES})
  target_link_libraries(engine_frontend PUBLIC engine PRIVATE PkgConfig::STB nlohmann_json::nlohmann_json)
  wc_warnings(engine_frontend)

  add_executable(wintercamp App/WebMain.cpp)
  target_link_libraries(wintercamp PRIVATE app engine_frontend)
  wc_warnings(wintercamp)
  wc_cut_font(ON)
  # The data and the cut font keep their native paths inside the packed file system, so the game reads
  # them where it always does.
  target_link_options(wintercamp PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall
    "--preload-file=${PROJECT_SOURCE_DIR}/Data@/Data"
    "--preload-file=${WC_CUT_FONT}@${WC_FONT}")
  set_target_properties(wintercamp PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WC_WEB_SITE_DIR})
  set_property(TARGET wintercamp APPEND PROPERTY LINK_DEPENDS ${WC_CUT_FONT})
  add_dependencies(wintercamp cut_font)
  file(GLOB data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Data/*)
  set_property(TARGET wintercamp APPEND PROPERTY LINK_DEPENDS ${data_files})

  # The page, its service worker and manifest beside the program, and compressed copies of them all.
  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Web/*)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
    COMMAND ${WC_NODE} ${PROJECT_SOURCE_DIR}/scripts/web-site.mjs ${WC_WEB_SITE_DIR} ${PROJECT_SOURCE_DIR}/Web
            ${PROJECT_SOURCE_DIR}/Data
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
    DEPENDS wintercamp ${page_files} ${PROJECT_SOURCE_DIR}/scripts/web-site.mjs ${PROJECT_SOURCE_DIR}/Data/texts.json
    COMMENT "Writing the page, its offline list and the compressed copies"
    VERBATIM)
  add_custom_target(site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
endfunction()
