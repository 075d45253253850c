#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// A vector whose first N elements live inside its owner: what a component
// reads every frame (an animator's layers and parameters) then sits in the
// component's own lines. Past N it moves to the heap. Elements are default
// constructed and copied; a shrink keeps the inline ones as they are.
template <class T, std::size_t N>
class InlineVector {
 public:
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  T* data() { return Spilled() ? m_spill.data() : m_inline.data(); }
  const T* data() const { return Spilled() ? m_spill.data() : m_inline.data(); }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + m_size; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + m_size; }

  void clear() { resize(0); }
  void push_back(const T& value) {
    resize(m_size + 1);
    (*this)[m_size - 1] = value;
  }
  // New elements are value-initialised, as std::vector's are.
  void resize(std::size_t n) {
    if (n <= N) {
      if (Spilled()) std::copy(m_spill.begin(), m_spill.begin() + static_cast<std::ptrdiff_t>(n), m_inline.begin());
      m_spill.clear();
      for (std::size_t i = std::min(m_size, n); i < n; ++i) m_inline[i] = T{};
    } else {
      if (!Spilled()) m_spill.assign(m_inline.begin(), m_inline.begin() + static_cast<std::ptrdiff_t>(m_size));
      m_spill.resize(n);
    }
    m_size = n;
  }

 private:
  bool Spilled() const { return m_size > N; }

  std::size_t m_size = 0;
  std::array<T, N> m_inline{};
  std::vector<T> m_spill;  // every element, once there are more than N
};

}  // namespace engine
