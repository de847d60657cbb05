# Writes the fifty level maps into one C++ source as text, so the program
# carries its levels with it: cmake -DLEVELS=<folder> -DOUT=<file.cpp> -P embed_levels.cmake
set(body "// Made from content/maze/levels/*.txt by embed_levels.cmake; edit the maps, not this.\n")
string(APPEND body "#include \"content/maze/maze_levels.h\"\n\nnamespace bg::maze_levels {\n\n")
string(APPEND body "const std::string_view kTexts[kCount] = {\n")
foreach(n RANGE 1 50)
  file(READ ${LEVELS}/${n}.txt text)
  string(APPEND body "    R\"maze(${text})maze\",\n")
endforeach()
string(APPEND body "};\n\n}  // namespace bg::maze_levels\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
