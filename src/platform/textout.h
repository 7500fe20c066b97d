// Text output. The program's fixed screen texts are Big5 and go to
// standard output through these calls, which write them unchanged to
// files, pipes and Big5 terminals, and in the terminal's own encoding
// elsewhere; translated texts come in UTF-8 through textWriteUtf8.
#ifndef PLATFORM_TEXTOUT_H
#define PLATFORM_TEXTOUT_H

#include <cstddef>

// Writes len bytes of Big5 text.
void textWrite(const char *text, std::size_t len);

// Writes a NUL-terminated Big5 text, then a newline (as puts does).
void textPuts(const char *text);

// Writes a NUL-terminated Big5 text as it stands ("%" means nothing).
void textPut(const char *text);

// Formats as printf does and writes the result as Big5 text.
void textPrintf(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Writes len bytes of UTF-8 text (texts that Big5 cannot hold, such as
// Simplified Chinese): unchanged to files, pipes and UTF-8 terminals, in
// the terminal's encoding elsewhere, where a character that encoding
// lacks shows as '?' in each of its columns.
void textWriteUtf8(const char *text, std::size_t len);

// Writes a NUL-terminated UTF-8 text as it stands.
void textPutUtf8(const char *text);

// Writes a NUL-terminated UTF-8 text to standard error: as UTF-16 to a
// Windows console, whatever its code page, else its bytes unchanged.
void textErrorUtf8(const char *text);

// Pushes whatever is buffered to the terminal or file.
void textFlush();

#endif
