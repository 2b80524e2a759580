#pragma once
// The fixed messages the commands show whole, word for word. The protocol's register
// tests build theirs from the register's name in Protocol.cpp ("x is not an integer
// monic polynomial"); Factor's and the field tables' monic message below is worded
// differently, and both wordings are fixed.

namespace messages {
inline constexpr const char *badEntry = "Bad entry";
inline constexpr const char *badRootsEntry = "Bad entry or row-column mismatch";
inline constexpr const char *pNotPrime = "p is not prime";
inline constexpr const char *pNotPrimeFactor = "p is not prime.";
inline constexpr const char *pTooSmall = "p must be > 1";
inline constexpr const char *mTooSmall = "m must be > 0";
inline constexpr const char *yZero = "y cannot = 0";
inline constexpr const char *yNotInteger = "y is not an integer";
inline constexpr const char *xNotMonicPoly = "x is not a monic integer poly";
} // namespace messages
