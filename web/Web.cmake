# The browser build (./web.sh): the game's own sources, with the few web forms in web/src in place of
# their desktop files, linked to the libraries tools/web/deps.sh built from Debian's source packages
# into VEXMOOR_WEB_DEPS. The output is vexmoor.js, vexmoor.wasm and vexmoor.data (the content and the
# font, preloaded); web/index.html is the page around them.
set(VEXMOOR_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser")
set(VEXMOOR_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf CACHE FILEPATH "The font shipped in the data")
if(NOT EXISTS ${VEXMOOR_WEB_DEPS}/lib/libSDL2.a OR NOT EXISTS ${VEXMOOR_WEB_FONT})
  message(FATAL_ERROR "The browser build needs the libraries of tools/web/deps.sh (VEXMOOR_WEB_DEPS) and the font ${VEXMOOR_WEB_FONT}")
endif()

file(GLOB_RECURSE VEXMOOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER VEXMOOR_SOURCES EXCLUDE REGEX "/src/checker/")
file(GLOB_RECURSE VEXMOOR_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/src/*.cpp)
foreach(web_source ${VEXMOOR_WEB_SOURCES})
  file(RELATIVE_PATH replaced ${CMAKE_SOURCE_DIR}/web/src ${web_source})
  list(REMOVE_ITEM VEXMOOR_SOURCES ${CMAKE_SOURCE_DIR}/src/${replaced})
endforeach()

# The content sits in the page's file system at /vexmoor, found as the source tree's folder would be.
add_executable(vexmoor ${VEXMOOR_SOURCES} ${VEXMOOR_WEB_SOURCES})
target_include_directories(vexmoor PRIVATE ${CMAKE_SOURCE_DIR}/src ${VEXMOOR_WEB_DEPS}/include ${VEXMOOR_WEB_DEPS}/include/SDL2)
target_compile_definitions(vexmoor PRIVATE VEXMOOR_ASSETS_DIR="/vexmoor" VEXMOOR_VERSION="${PROJECT_VERSION}")
# A Lua error is a C++ exception (Lua is built as C++): the browser build must catch exceptions too.
target_compile_options(vexmoor PRIVATE -fexceptions)
set(web_libraries SDL2_mixer SDL2_ttf freetype SDL2_image SDL2 box2d pugixml lua5.1-c++)
foreach(library ${web_libraries})
  target_link_libraries(vexmoor PRIVATE ${VEXMOOR_WEB_DEPS}/lib/lib${library}.a)
endforeach()
target_link_options(vexmoor PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # SDL's own browser code calls these two helpers of emscripten's library.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-helpers.json
  -lidbfs.js -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/vexmoor" "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/DebugOutput.txt"
  "SHELL:--preload-file ${VEXMOOR_WEB_FONT}@/fonts/DejaVuSansMono-Bold.ttf"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js")
set_target_properties(vexmoor PROPERTIES SUFFIX .js LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/storage.js")
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
