# cmake -DIN=Data/texts.json -DOUT=BuiltInTextTable.cpp -P EmbedTexts.cmake
# Writes OUT, a C++ source that holds the text of IN as game::kBuiltInTextTable. A file that is not valid
# JSON stops the build here, with the parser's reason.
file(READ "${IN}" text)
string(JSON version ERROR_VARIABLE fault GET "${text}" version)
if(fault)
  message(FATAL_ERROR "${IN}: not valid JSON: ${fault}")
endif()
if(text MATCHES "\\)wctexts\"")
  message(FATAL_ERROR "${IN}: holds the raw string's end marker )wctexts\"")
endif()
file(WRITE "${OUT}.new"
  "// Generated from ${IN} by cmake/EmbedTexts.cmake.\n"
  "namespace game {\n"
  "extern const char* const kBuiltInTextTable;\n"
  "const char* const kBuiltInTextTable = R\"wctexts(${text})wctexts\";\n"
  "}  // namespace game\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
