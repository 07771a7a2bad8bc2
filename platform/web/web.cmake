# The browser build, configured with emcmake: talmo2.html with talmo2.js and
# talmo2.wasm in the build folder. Every blocking wait of the program hands
# the browser its turn through ASYNCIFY; the exit path throws, so exceptions
# stay on (the JavaScript kind: the wasm kind does not mix with ASYNCIFY).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

if(TARGET talmo2-fontc)
  # The font compiler runs at build time under node, on the real files.
  target_link_options(talmo2-fontc PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
endif()

set(TALMO2_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/platform/web/talmo2_pre.js)
add_executable(talmo2
  ${CMAKE_SOURCE_DIR}/shell/main_web.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/web_host.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/web_keys.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/screen_texts.cpp)
target_link_libraries(talmo2 PRIVATE talmo_shell)
target_link_options(talmo2 PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  --pre-js ${TALMO2_WEB_PRE_JS})
set_property(TARGET talmo2 APPEND PROPERTY LINK_DEPENDS ${TALMO2_WEB_PRE_JS})
configure_file(${CMAKE_SOURCE_DIR}/platform/web/talmo2.html ${CMAKE_BINARY_DIR}/talmo2.html COPYONLY)

# The page's files compressed once, beside them, for a server that sends
# them as they are (platform/web/serve.py, which ./web.sh runs): gzip, and
# brotli where Debian's tool or Python module is there.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TALMO2_PAGE_FILES talmo2.html talmo2.js talmo2.wasm)
set(TALMO2_PAGE_COPIES "")
foreach(f ${TALMO2_PAGE_FILES})
  list(APPEND TALMO2_PAGE_COPIES ${CMAKE_BINARY_DIR}/${f}.gz)
endforeach()
add_custom_command(OUTPUT ${TALMO2_PAGE_COPIES}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/platform/web/serve.py --compress ${CMAKE_BINARY_DIR}
  DEPENDS talmo2 ${CMAKE_BINARY_DIR}/talmo2.html ${CMAKE_SOURCE_DIR}/platform/web/serve.py
  COMMENT "Compressing the page's files")
add_custom_target(talmo2-page ALL DEPENDS ${TALMO2_PAGE_COPIES})
