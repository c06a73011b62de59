#pragma once
// The city windows each keep one shown instance: the first one made claims
// the global, and only that one gives it back when it goes.

namespace city {

template <class T>
void Claim(T*& global, T* window) {
  if (!global) global = window;
}

template <class T>
void Release(T*& global, T* window) {
  if (global == window) global = nullptr;
}

}  // namespace city
