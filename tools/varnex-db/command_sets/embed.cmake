# Writes OUT, a C++ source that holds the text of every command-set table named in SETS (a
# list of paths) as a string, for CommandSetTexts() (command_set_texts.h). Run with cmake -P.
set(entries "")
foreach(path ${SETS})
  get_filename_component(name ${path} NAME_WE)
  file(READ ${path} text)
  string(FIND "${text}" ")vxtable\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} holds the text that ends the embedded string")
  endif()
  string(APPEND entries "    {\"${name}\", R\"vxtable(${text})vxtable\"},\n")
endforeach()
file(WRITE ${OUT}.new
  "// Made at build time from tools/varnex-db/command_sets/*.txt by embed.cmake.\n"
  "#include \"tools/varnex-db/command_set_texts.h\"\n\n"
  "namespace {\n\nconstexpr TCommandSetText kTexts[] = {\n${entries}};\n\n}  // namespace\n\n"
  "std::span<const TCommandSetText> CommandSetTexts() { return kTexts; }\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
