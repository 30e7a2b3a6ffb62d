#pragma once

#include <string>

typedef struct FT_FaceRec_* FT_Face;
typedef struct _cairo_font_face cairo_font_face_t;

// Debian's DejaVu faces (fonts-dejavu-core), loaded once per run and kept until exit.
//   file: "DejaVuSerif-Bold.ttf", "DejaVuSans.ttf", ...
std::string GenFontPath(const char* file);
// Null (and a log line) when the face cannot be loaded. The face is shared: set its size before each use.
FT_Face GenFreeTypeFace(const char* file);
// A cairo face over the same FreeType face; null when it cannot be loaded.
cairo_font_face_t* GenCairoFace(const char* file);
