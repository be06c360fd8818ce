# The interface font cut down to the characters the game can draw (the texts of the sources and of
# Data/, ASCII and common punctuation), so the browser build downloads a small font instead of the
# whole Hangul set. The desktop build keeps the system font; its tests check the cut font against
# every text the game shows.
set(WC_FONT /usr/share/fonts/truetype/nanum/NanumGothic.ttf)

# Defines the target `cut_font` and sets WC_CUT_FONT to the cut font's path; leaves WC_CUT_FONT
# empty when a tool is missing and `required` is off.
function(wc_cut_font required)
  find_program(WC_HB_SUBSET hb-subset)
  find_program(WC_NODE node)
  if(NOT WC_HB_SUBSET OR NOT WC_NODE OR NOT EXISTS ${WC_FONT})
    if(required)
      message(FATAL_ERROR "Cutting the font needs hb-subset, node and ${WC_FONT} (run scripts/setup)")
    endif()
    message(WARNING "hb-subset, node or ${WC_FONT} is missing: the cut font is not made or tested")
    set(WC_CUT_FONT "" PARENT_SCOPE)
    return()
  endif()
  set(roots Engine Scripts Level App Data)
  set(inputs)
  foreach(root IN LISTS roots)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/*)
    list(APPEND inputs ${found})
  endforeach()
  set(text ${CMAKE_BINARY_DIR}/font/glyphs.txt)
  set(cut ${CMAKE_BINARY_DIR}/font/NanumGothic.ttf)
  list(TRANSFORM roots PREPEND ${PROJECT_SOURCE_DIR}/)
  # The text file is rewritten only when the characters change (a byproduct, so the build looks at it
  # again afterwards), and only then is the font cut again.
  add_custom_command(OUTPUT ${text}.stamp BYPRODUCTS ${text}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
    COMMAND ${WC_NODE} ${PROJECT_SOURCE_DIR}/scripts/web-glyphs.mjs ${text} ${roots}
    COMMAND ${CMAKE_COMMAND} -E touch ${text}.stamp
    DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/scripts/web-glyphs.mjs
    VERBATIM)
  # Hinting is of no use to the game's own rasteriser.
  add_custom_command(OUTPUT ${cut}
    COMMAND ${WC_HB_SUBSET} --font-file=${WC_FONT} --text-file=${text} --output-file=${cut}
            --no-hinting --desubroutinize
    DEPENDS ${text} ${WC_FONT}
    COMMENT "Cutting the interface font to the game's characters"
    VERBATIM)
  add_custom_target(cut_font ALL DEPENDS ${cut} ${text}.stamp)
  set(WC_CUT_FONT ${cut} PARENT_SCOPE)
endfunction()
