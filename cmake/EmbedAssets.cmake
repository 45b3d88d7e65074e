# tidewick_embed_assets(<target> HEADER <header> NAMESPACE <ns> FUNCTION <name> FILES <files...>)
# A static library <target> whose generated source carries the bytes of every file, so the program needs
# no data files beside it. <header> (an include path under the project root) declares, in namespace <ns>:
#   std::span<const unsigned char> <name>(std::string_view fileName);  // empty when unknown
#   std::span<const std::string_view> <name>Names();
set(TIDEWICK_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GenerateEmbeddedAssets.cmake)

function(tidewick_embed_assets target)
  cmake_parse_arguments(E "" "HEADER;NAMESPACE;FUNCTION" "FILES" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp)
  # A list cannot cross the command line intact, so the files travel joined by '|'.
  string(REPLACE ";" "|" joined "${E_FILES}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DHEADER=${E_HEADER} -DNAMESPACE=${E_NAMESPACE}
            -DFUNCTION=${E_FUNCTION} -DFILES=${joined} -P ${TIDEWICK_EMBED_SCRIPT}
    DEPENDS ${E_FILES} ${TIDEWICK_EMBED_SCRIPT}
    COMMENT "Embedding ${target}"
    VERBATIM)
  add_library(${target} STATIC ${output})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
