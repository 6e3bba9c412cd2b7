# Writes a C++ source that holds a file's bytes as the body of a function:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=name -DHEADER=header.h -P EmbedFile.cmake
# The function returns the bytes as an acq::ByteString.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
file(WRITE "${OUTPUT}.new"
"// Generated from ${INPUT} at build time; do not edit.\n"
"#include \"${HEADER}\"\n\n"
"namespace acq {\n\n"
"namespace {\nconst unsigned char kBytes[] = {${body}0x00};\n}  // namespace\n\n"
"ByteString ${FUNCTION}() {\n"
"  return ByteString(reinterpret_cast<const char*>(kBytes), ${size});\n}\n\n"
"}  // namespace acq\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
