#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Large tables and texts written once: each page the kernel maps in is a fault, and
// faults, not the writing, were most of a big table's time. Private to the engine.
#include <cstddef>
#include <string>
#include <vector>

// Asks the kernel to back the whole 2 MiB pages within [data, data + bytes) with huge
// pages, before they are first touched. Only advice: nothing fails without it.
void adviseHugePages(void *data, std::size_t bytes);

// n copies of value, their memory advised before it is filled.
template <class T> std::vector<T> hugeVector(std::size_t n, T value) {
    std::vector<T> out;
    out.reserve(n);
    adviseHugePages(out.data(), n * sizeof(T));
    out.assign(n, value);
    return out;
}

// An empty text with room for `bytes`, that memory advised before it is written.
inline std::string reservedText(std::size_t bytes) {
    std::string out;
    out.reserve(bytes);
    adviseHugePages(out.data(), bytes);
    return out;
}
