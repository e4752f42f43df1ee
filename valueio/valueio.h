// SPDX-License-Identifier: MIT
// valueio: typed console values, shown tidily and asked for with a default.
//
// A conversion string is a short printf-style text ("lf", "d", "hu", "s",
// "lf feet", "%.2lf\n") that names a value's type and the shape of its
// display.  cf() turns it into a type code:
//
//   code  value slot holds          typical conversion
//   0     std::int8_t  (character)  anything containing "c"
//   1     char[]       (text)       anything else containing "s"; "l", "L"
//   2     std::int8_t               "hd", "hi"
//   3     std::uint8_t              "hu"
//   4     std::int16_t              "d", "i"
//   5     std::uint16_t             "u"
//   6     std::int32_t              "ld", "li"; also "h" with e, f or g
//   7     std::uint32_t             "lu"
//   8     float                     "e", "f", "g" in either case
//   9     double                    "l" or "L" with e, f or g
//
// The widths are those of the <cstdint> types above on every platform (in
// C, the <stdint.h> types of the same names); the library never reads or
// writes a byte beyond them.
//
// The header is both C (C99 on) and C++ (C++17 on), and the functions have
// C linkage in both: a C program calls cf, ndec, vfmt, vpr and vin, a C++
// program valueio::cf and so on, and both link the same library symbols.
//
// Preconditions of every function: each pointer argument is non-null (but
// vfmt's out when its size is 0), and every text (label, conversion string,
// units, a text of code 1) ends with a NUL; a value slot holds the variable
// that conv's type code names.  Nothing checks them.
//
// Display (vpr).  A conversion string without "%" gets one put in front of
// it; one with "%" is a complete format, used as it stands.  For floats and
// doubles without "%" the precision is the fewest decimals that reproduce
// the value (ndec), and whatever precedes the conversion letter is dropped.
// For "g" and "G" the decimals count significant digits, as printf's
// precision does there; a value that none of 0 to 9 reproduces is shown
// with ten, which need not reproduce it either: 1234567890.25 through "lg"
// shows "1,234,567,890".
//
// vpr shows a format only once it has proved it a single conversion valid
// for the argument it stands for, and then writes it itself, byte for byte
// as glibc's printf writes it: every flag, width and precision, a float's
// or double's exact decimal value rounded half to even at any precision
// (a long double's, through "L", is the same value), "inf" and "nan" with
// their sign (a float's NaN with the sign of its own bits, on every
// target).  Accepted are formats with exactly one conversion, any
// literal text around it, and "%%" for a percent sign:
//
//   code        letters            length modifiers     flags
//   0, 2 to 7   d i o u x X        none, hh, h, l, ll   - + space 0, # with o x X
//   0, 2 to 7   c                  none                 - + space
//   1           s                  none                 - + space
//   8, 9        e E f F g G        none, l, L           - + space # 0
//
// Width and precision are plain numbers of at most two digits (no "*", no
// "n$"), and c takes no precision.  For codes 8 and 9 the conversion letter
// must be the string's first e, E, f, F, g or G, so the literal text ahead
// of the conversion holds none of them.  Each integer is read with the
// exact type its length modifier names (long for l, long long for ll,
// unsigned types for o, u, x and X, converted modulo 2^N), and shown as
// printf shows it; L with an integer conversion ("Ld", "Lu") reads the
// same 32 bits as l, and with a floating one the value widened to a long
// double.  Anything else ("%n", "%*d", "ls", "lx", "l"
// with a text, "hf", "%d items" with a text, a second conversion, a stray
// "%"), a format of more than 63 characters (the conversion string with
// "%" put in front, or as rebuilt with its decimals) and a text of code 1
// whose formatted output, literal text included, would pass 639
// characters print the line "vpr ERROR" and nothing else for that value.
// The limit is that of the output, not of the text: "%.5s" of a text of
// 1000 characters shows its first five.  Every float and double in every accepted form is shown
// whole, digit groups included: nothing is ever cut.
//
// Engineering form.  A float or double whose text holds "e" or "E" (in an
// exponent, or in the trailing text after the conversion letter, as in
// "lf feet") is shown as a mantissa, at least 1 and below 1000 before it
// is rounded, with the fewest exact decimals, a blank, "E", an exponent
// that is a multiple of three, and the trailing text: "12.345 E3",
// "-450 E-9", "5 E0 feet".  The rounded mantissa can print as 1000:
// 999.9999999995 through "le" shows "1,000 E0".
// Literal text ahead of a complete format's conversion is not shown in
// that form.  Zero, of either sign, is "0 E0"; an infinity or NaN keeps
// printf's text ("inf feet").  Doubles below 1e-308, subnormals included,
// are scaled at extended precision: the smallest is "4.940656458 E-324".
// The scaling products are formed exactly and rounded to a 64-bit
// significand, then to the value's type, with the powers of ten and
// exponents that x86-64 has always used, so every target shows the same
// form whatever its long double is.
//
// Digit groups (codes 4 to 9).  Commas go between groups of three digits
// counted leftwards from the last point of the text or, without one, from
// just behind its last digit; in an engineering form only the mantissa is
// looked at.  A comma goes in only where the character before it is a
// digit, so signs and leading text never get one.  Points and digits in a
// caller's literal text count like the number's own: 1234 through "d m."
// shows as "123,4 m.", and 5 through "%d/10" as "5,/10".
//
// Input (vin).  The prompt "label [default units] ? " is on the console
// before one reply line is read.  vin writes nothing but its prompt,
// whatever standard input is: at a terminal the user's Enter ends the
// prompt line, through a pipe the next output follows the prompt directly.
// Numbers are read as the standard formatted input reads them, by the
// library's own grammar, the same whatever C library is underneath:
// integers with leading white space, an optional sign and decimal digits;
// floats and doubles (whatever the conversion letter) as glibc 2.41's
// scanf reads them.  After white space and a sign, a float is decimal
// digits with one point (at least one digit), "0x" or "0X" and
// hexadecimal digits with one point, "inf" or "infinity", or "nan" or
// "nan(" letters, digits and underscores ")", the words in any case.  A
// number goes on while a character can extend it: an exponent letter ("e"
// or "E", "p" or "P" in hexadecimal) behind a digit, a sign right behind
// it, decimal digits behind those.  So "1e", "1e+" and "1ee" read 1,
// "0x1p" reads 1, "0x." reads 0, "infx" reads infinity and "1,5" reads 1,
// while "infin", "0x", "0xg", ".", "-.", "+", "nan(" and "nan(a-b)" yield
// no value.  A finite number's value is its characters correctly rounded
// to the type (to nearest, ties to even; a float from the characters
// themselves, not through a double), by the library's own conversion in
// integer arithmetic, whatever the C library and the floating-point
// environment are.  A NaN keeps its sign, and where the characters in its
// parentheses read whole as an unsigned integer (decimal, octal with a
// leading 0, or hexadecimal with 0x, as strtoull with base 0 reads them,
// saturated at 2^64 - 1), it carries that integer's low 51 bits (22 for a
// float) as its payload beside the quiet bit; where those are all zero,
// or the characters are no such integer, it is the target's default
// quiet NaN.  A reply that yields no value, an empty
// line and the end of the input store the default; a read error counts as
// the end of the input, and vin returns with errno as the failed read left
// it (ferror(stdin) tells that one occurred).  Replies of up to 1023 characters are read whole;
// the rest of a longer line is dropped with it and never counts as the
// next reply.  A text (code 1) is prompted as "label [current text] ? ",
// never with the units or the default, and is replaced by at most the
// first 39 characters of a non-empty reply: the caller's array must hold
// 40.  A conversion string that names no type shows "label [", the line
// "cf ERROR" and the line "VIN ERROR", reads no reply (the line is left for
// the next call) and leaves the variable as it was.
//
// Conversions that C++ leaves undefined are given defined results:
//   - an integer reply outside its width keeps the low bits of the number
//     in two's complement, however long it is (70000 at 16 bits is 4464);
//   - a default for an integer code keeps the low bits of its whole part,
//     however large (2^40 + 5 gives 5); an infinite or NaN default gives 0;
//   - a default beyond the float range rounds as IEEE 754 does: to the
//     largest float up to half a unit beyond it, to infinity past that;
//     a float or double reply beyond the range reads as an infinity with
//     its sign, one below it as zero or the nearest subnormal.
//
// Locale.  Whatever locale the caller has set, with setlocale or with
// uselocale in the calling thread, every function reads and writes numbers
// as the "C" locale does: a point before the decimals and no commas but the
// library's own digit groups on output, replies read with a point before
// the decimals.  The library converts every number with its own code, so
// it reads no locale and switches none: it never calls setlocale or
// uselocale, and other threads are left alone.
//
// Floating-point environment.  Whatever floating-point environment the
// caller has set, every call gives the texts, counts and stored values of
// the default environment, returns, and traps on no exception: a rounding
// mode (with fesetround, or in one unit alone on x86, the x87 control word
// or SSE's MXCSR), flush-to-zero and denormals-are-zero, traps enabled with
// feenableexcept, raised flags.  A call of ndec, vfmt, vpr or vin that
// finds a control bit other than the default's (round-to-nearest, every
// trap disabled, subnormals kept) saves the caller's environment with
// fegetenv (on x86-64, MXCSR), runs in the default one, and puts the
// caller's back with fesetenv (on x86-64, MXCSR) before it returns: its
// control bits and its raised flags as they were, and none of the call's
// own.  In the default environment a call only reads the control bits (a
// control register on x86 and arm64) and changes none: it may raise flags
// of its own (inexact, underflow, invalid for a signalling NaN), as printf
// does, and never clears one.  On x86-64 (but for Windows, below) the
// control bits that count are MXCSR's, since the library's arithmetic
// there is SSE's alone: the x87
// control word is neither read nor changed, any x87 setting (rounding,
// precision, traps) gives the same texts, counts and stored values, and a
// call in an environment whose MXCSR is the default's leaves its own flags
// raised as in the default environment.  On i386, whose doubles are
// returned, and whose libm computes, in the x87 unit, they are MXCSR's and
// the x87 control word's: a call that finds either other than the
// default's puts back the caller's flags and none of its own.  So it is on
// Windows x86-64 built with MinGW-w64, whose libm computes log10 and fmod
// in the x87 unit: there the x87 environment is saved and put back with
// MXCSR.  Most counts
// of ndec, and most displays through "f", "F", "e" or "E" alone (with "l"
// or not) or a complete format of a finite value, do no floating-point
// arithmetic, and read no control bit either.  cf does no floating-point
// arithmetic.
//
// Signals.  cf, vfmt and ndec of a conversion string that names a type
// are async-signal-safe: a signal handler may call them, even while the
// thread it interrupts is inside any function of the library.  They take
// no lock, allocate nothing, use no stdio, keep no state and make none on
// a first call, leave errno as they found it, touch the floating-point
// controls only to hold the default environment and put the caller's back
// (MXCSR itself on x86-64; elsewhere fegetenv, fesetenv, fegetround and
// fesetround, which glibc does in the control registers alone), and call from libm only fma,
// floor and log10 of a positive finite value, which neither lock nor set errno.  A conversion
// string that names no type makes cf and ndec print "cf ERROR" with puts, which is not
// async-signal-safe (vfmt prints nothing); nor are vpr and vin, which use stdout's and stdin's
// buffers and locks.
//
// Threads.  cf, ndec, vfmt, vpr and vin may be called from several threads at
// once: they keep no state, and share nothing but stdin and stdout.  One
// vpr call writes its whole text, label and line end included, in one
// write (for a label of 128 characters or more, with three writes while it
// holds stdout's lock, flockfile), so no other thread's output comes inside
// it.  A vin call holds stdin's lock from its prompt to the end of its
// reply, so calls in several threads take turns, each reading the line
// after its own prompt; within it, the prompt is written and flushed while
// it holds stdout's lock, and the output of other threads may come between
// the prompt and the reading of the reply.  cf writes its "cf ERROR" line
// with one puts, whole among other threads' output; in vpr and vin it
// comes inside their unit.  A variable or text handed to a call must not
// be changed by another thread during it.
//
// Windows.  Built with MinGW-w64 (against msvcrt.dll), the texts, counts
// and stored values are those of every other target; the streams differ.
// Standard input and output are in text mode there unless the caller sets
// them otherwise: each line end that vpr and vin write goes out as CR LF,
// and a reply's CR LF is read as its line end, so output read back in text
// mode is byte for byte the text written elsewhere, and Ctrl-Z ends the
// input (a character 26 shown through "c" is written, but a text-mode read
// stops at it).  Windows has no SIGPIPE: a write to a pipe whose reader
// has gone fails and sets stdout's error flag, as it does elsewhere with
// SIGPIPE ignored.  The stream lock is the C runtime's own, _lock_file.
//
// Read errors.  Once stdin's end-of-file or error flag is set, by a read
// or by the caller, vin reads no more: every later call shows its prompt and stores
// its default, as at the end of the input, until the caller clears the
// flag (clearerr).

#ifndef VALUEIO_VALUEIO_H
#define VALUEIO_VALUEIO_H

// In C++ the types are std::int8_t, std::int16_t and std::size_t, which
// only <cstdint> and <cstddef> are sure to declare.
#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#else
#include <stddef.h>
#include <stdint.h>
#endif

// Only the library's own build exports; to a program the macro is empty.
// A Windows DLL exports what its build marks so, and those alone; a
// program calls them through the thunks of the DLL's import library.
#if defined(VALUEIO_BUILD) && defined(_WIN32)
#ifdef VALUEIO_DLL
#define VALUEIO_API __declspec(dllexport)
#else
#define VALUEIO_API
#endif
#elif defined(VALUEIO_BUILD) && defined(__GNUC__)
#define VALUEIO_API __attribute__((visibility("default")))
#else
#define VALUEIO_API
#endif

#ifdef __cplusplus
namespace valueio {
extern "C" {
#endif

// The type code of conv, 0 to 9; -1 or -3, after the line "cf ERROR" on
// standard output, when it names no type.
VALUEIO_API int8_t cf(const char* conv);

// The fewest decimals, 0 to 10, whose text through conv's conversion letter
// reads back within 1e-9 of the value (significant digits for g and G).
// conv classifies as 8 (slot holds a float) or 9 (slot holds a double).
// It classifies conv with cf, so a conv that names no type prints the line
// "cf ERROR" (the slot is then read as a double, through "f" when conv
// holds no conversion letter); otherwise it prints nothing.
VALUEIO_API int16_t ndec(const void* slot, const char* conv);

// Formats the value in slot as conv describes it into out, exactly the text
// that vpr prints after "label = ", without the newline that vpr adds: at
// most size - 1 characters of it and a NUL, as snprintf does.  Returns the
// length of the whole text, which is size or more where it was cut; -1
// where conv names no type (vpr prints "cf ERROR" and "vpr ERROR") and -2
// where vpr prints "vpr ERROR" alone, and out then holds the empty text.
// With size 0 nothing is written, and out may be null.  It prints nothing.
VALUEIO_API int vfmt(char* out, size_t size, const void* slot, const char* conv);

// Prints "label = " (nothing when label is empty) and the value in slot as
// conv describes it, on standard output: the text of vfmt.  A newline in
// conv ends the line when the printed value holds none.
VALUEIO_API void vpr(const char* label, const void* slot, const char* conv);

// Prompts with label, the default def (the current text for code 1) and
// units, reads one reply line from standard input and stores its value, or
// the default, in slot at the width that conv's type code names.
VALUEIO_API void vin(const char* label, void* slot, const char* conv, double def,
                     const char* units);

#ifdef __cplusplus
}  // extern "C"
}  // namespace valueio
#endif

#endif
