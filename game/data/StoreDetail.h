#pragma once
// Small helpers shared by the player state store's sources.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace store_detail {

// A wallet reading through the scripts; a failing script is logged and reads as fallback.
template <typename F>
auto ReadWallet(const char* what, F read, decltype(read()) fallback = {}) -> decltype(read()) {
    try {
        return read();
    } catch (const std::exception& e) {
        engine::Log::Errorf("{}: the wallet could not be read ({})", what, e.what());
        return fallback;
    }
}

// a + b kept inside the range of T (saved counts never wrap around).
template <typename T>
T SaturatingAdd(T a, int64_t b) {
    using L = std::numeric_limits<T>;
    if constexpr (sizeof(T) < sizeof(int64_t)) {
        int64_t sum = static_cast<int64_t>(a) + b;
        return static_cast<T>(std::clamp<int64_t>(sum, L::min(), L::max()));
    } else {
        if (b > 0 && a > L::max() - b) return L::max();
        if (b < 0 && a < L::min() - b) return L::min();
        return static_cast<T>(a + b);
    }
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Appends value when absent; whether it was added.
template <typename T>
bool AddUnique(std::vector<T>& list, const T& value) {
    if (Contains(list, value)) return false;
    list.push_back(value);
    return true;
}

}  // namespace store_detail
