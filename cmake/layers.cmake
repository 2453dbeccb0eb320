# Each layer's library exports an include folder of its own in the build tree,
# holding only a link to its source folder (build/include/tavoru_app/app ->
# src/app), so a layer sees the headers of the layers it links and no others:
# an engine file that includes an application header does not compile.
function(tavoru_layer_includes target layer)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${layer})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
