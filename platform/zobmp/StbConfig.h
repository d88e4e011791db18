// The configuration under which the installed stb image headers are used:
// memory only (our own code opens files, with CP932 paths), JPEG, PNG and BMP
// decoding, pictures of at most 32768 pixels a side. StbCodecs.cpp holds the
// one implementation.
#pragma once

#define STBI_NO_STDIO
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_MAX_DIMENSIONS 32768
#define STBI_WRITE_NO_STDIO

#include <stb_image.h>
#include <stb_image_write.h>
