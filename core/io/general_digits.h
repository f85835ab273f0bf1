// A single-precision number written as printf's "%.9g" writes it (nine significant digits, enough
// to give the float back, trailing zeros dropped, exponent form outside 1e-4 to 1e9), the same
// characters a few times faster: an hour's markers table is hundreds of millions of them. The
// float's exact value is rounded to nine digits in integer arithmetic, ties to even as printf
// rounds them; the rare values outside the range that arithmetic covers go to std::to_chars.
#pragma once

namespace kinovo {

// Room enough for any float so written.
inline constexpr int kGeneralNineBytes = 20;

// Writes value at out and returns the end of what it wrote.
char* PutGeneralNine(char* out, float value);

}  // namespace kinovo
