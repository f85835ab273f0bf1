// The 32-bit result codes the graphics layer returns, with the names the error box shows. Every
// graphics operation answers with an HRESULT: zero or positive is success, negative is failure and
// is passed up unchanged. The platform codes keep their customary values; the two effect-loading
// codes are Kinovo's own (customer bit set), so they can never be mistaken for a platform code.
#pragma once

#include <cstdint>

namespace kinovo {

using HRESULT = std::int32_t;

inline constexpr HRESULT MakeResult(std::uint32_t bits) {
    return static_cast<HRESULT>(bits);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeResult(0x80004001u);
inline constexpr HRESULT E_POINTER = MakeResult(0x80004003u);
inline constexpr HRESULT E_FAIL = MakeResult(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = MakeResult(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = MakeResult(0x80070057u);
inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = MakeResult(0x8876017Cu);
inline constexpr HRESULT D3DERR_DEVICELOST = MakeResult(0x88760868u);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = MakeResult(0x88760869u);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = MakeResult(0x8876086Au);
inline constexpr HRESULT D3DERR_INVALIDCALL = MakeResult(0x8876086Cu);

// The effect file could not be opened or read.
inline constexpr HRESULT KINOVO_E_EFFECTUNREADABLE = MakeResult(0xA00400F1u);
// The effect file is malformed, or one of its passes does not compile or link; the reason has been
// written to standard error.
inline constexpr HRESULT KINOVO_E_EFFECTCOMPILE = MakeResult(0xA00400F2u);

inline constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
inline constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// The symbolic name of a result code ("E_FAIL", "D3DERR_DEVICELOST", ...). A code without a name is
// written as eight hexadecimal digits ("0x12345678") into a buffer that the next call with an
// unknown code overwrites.
const char* ResultName(HRESULT hr);

}  // namespace kinovo
