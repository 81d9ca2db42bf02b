// What the model and the random route files share about a route's extras:
// reading a curve's text and checking a name as users are told they are
// read, and text in the system's ANSI code page or UTF-8, as route files
// hold it.
#pragma once

#include <string>

#include "tests/wine/random/Model.h"

namespace tandrel::random_ops {

inline constexpr int32_t kMostCurvePoints = 32;
inline constexpr int32_t kMostNameCharacters = 64;

// A curve's text: "linear", "square", "root" or "s" in any letter case, or a
// point table "in:out;in:out;..." (2 to 32 points, inputs rising from 0 to
// 255, outputs 0..255). False with the reason a user is told.
bool ReadCurve(const std::wstring& text, ModelCurve& curve, std::wstring& reason);
// "linear, square, root, s": the curve names as a refusal lists them.
std::u16string CurveNameList();

// Up to 64 characters (a pair of surrogates is one), no comma, no control
// character, no lone surrogate.
bool NameIsGood(const std::wstring& name);

// Whether every character of text has a byte in the ANSI code page; the bytes
// of text there, and text read back from such bytes.
bool AnsiHolds(const std::wstring& text);
std::string AnsiBytes(const std::wstring& text);
std::wstring FromAnsi(const std::string& bytes);
// text in UTF-8 (surrogate pairs joined).
std::string Utf8Bytes(const std::wstring& text);

inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace tandrel::random_ops
